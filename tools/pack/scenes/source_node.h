/// A YAML value that remembers where it was written, also after it has been copied into another
/// file through a variable or a template.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace tesslo {

/// A mistake in a source file; the message starts with "file:line: ".
class SourceError : public std::runtime_error {
 public:
  SourceError(const std::string& file, int line, const std::string& message)
      : std::runtime_error(file + ':' + std::to_string(line) + ": " + message) {}
};

struct SourceNode {
  enum class Kind { Null, Scalar, List, Map };

  static SourceNode Parse(const std::string& text, const std::string& file);
  static SourceNode Load(const std::string& file);

  bool IsNull() const { return kind == Kind::Null; }
  bool IsScalar() const { return kind == Kind::Scalar; }
  bool IsList() const { return kind == Kind::List; }
  bool IsMap() const { return kind == Kind::Map; }

  /// These fail when the value is of another kind. Null counts as an empty list or map.
  const std::string& Text() const;
  double Number() const;
  int64_t Integer() const;
  bool Boolean() const;
  const std::vector<SourceNode>& List() const;
  const std::vector<SourceNode>& Members() const;

  const SourceNode* Find(std::string_view memberKey) const;
  const SourceNode& Require(std::string_view memberKey) const;
  /// Replaces the member with the same key, or adds it.
  void Set(SourceNode member);
  /// Removes the member and gives it.
  std::optional<SourceNode> Take(std::string_view memberKey);
  /// Fails at the first member with another key.
  void AllowOnly(std::initializer_list<std::string_view> keys) const;

  /// A new scalar that counts as written where this node was.
  SourceNode Scalar(std::string scalarKey, std::string scalarText) const;
  [[noreturn]] void Fail(const std::string& message) const;

  Kind kind = Kind::Null;
  /// Set on the members of a map.
  std::string key;
  std::string text;
  std::vector<SourceNode> children;
  std::string file;
  int line = 1;
};

}  // namespace tesslo
