/*
 * Reads YAML into SourceNode trees and gives checked access to them. Convert copies the parsed
 * YAML once, noting file and line in every node, and nothing later goes back to the YAML library.
 * The typed getters build on Text, List and Members, which check the kind, and report mistakes
 * through Fail as a SourceError at the node's own position. Map members stay in a vector in
 * written order, so lookups are linear and the order can carry meaning.
 */
#include "tools/pack/scenes/source_node.h"

#include <yaml-cpp/yaml.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/strings.h"

namespace tesslo {
namespace {

SourceNode Convert(const YAML::Node& yaml, const std::string& file) {
  // YAML marks count lines from 0. A value that is no scalar, sequence or map keeps the kind Null.
  SourceNode node{.file = file, .line = yaml.Mark().line + 1};
  if (yaml.IsScalar()) {
    node.kind = SourceNode::Kind::Scalar;
    node.text = yaml.Scalar();
  } else if (yaml.IsSequence()) {
    node.kind = SourceNode::Kind::List;
    for (const YAML::Node& item : yaml) node.children.push_back(Convert(item, file));
  } else if (yaml.IsMap()) {
    node.kind = SourceNode::Kind::Map;
    for (const auto& entry : yaml) {
      SourceNode member = Convert(entry.second, file);
      member.key = entry.first.Scalar();
      // Points to the key rather than the value, which may begin on a later line.
      member.line = entry.first.Mark().line + 1;
      if (node.Find(member.key)) member.Fail(member.key + " is written twice");
      node.children.push_back(std::move(member));
    }
  }
  return node;
}

}  // namespace

// Only errors of the YAML library are translated; a SourceError from Convert passes through with
// its own line.
SourceNode SourceNode::Parse(const std::string& text, const std::string& file) {
  try {
    return Convert(YAML::Load(text), file);
  } catch (const YAML::Exception& error) {
    throw SourceError(file, error.mark.line + 1, error.msg);
  }
}

SourceNode SourceNode::Load(const std::string& file) {
  const std::ifstream stream(file);
  if (!stream) throw SourceError(file, 1, "the file cannot be read");
  return Parse((std::ostringstream() << stream.rdbuf()).str(), file);
}

const std::string& SourceNode::Text() const {
  if (!IsScalar()) Fail("expected a single value");
  return text;
}

// Infinity and NaN are refused even if they parse.
double SourceNode::Number() const {
  const auto number = ParseNumber<double>(Text());
  if (!number || !std::isfinite(*number)) Fail("expected a number, not " + text);
  return *number;
}

int64_t SourceNode::Integer() const {
  const auto number = ParseNumber<int64_t>(Text());
  if (!number) Fail("expected a whole number, not " + text);
  return *number;
}

// Text() goes first and rejects lists and maps, so `text` can be read directly afterwards. Other
// YAML spellings such as "yes" or "True" fail.
bool SourceNode::Boolean() const {
  if (Text() != "true" && text != "false") Fail("expected true or false, not " + text);
  return text == "true";
}

const std::vector<SourceNode>& SourceNode::List() const {
  if (!IsList() && !IsNull()) Fail("expected a list");
  return children;
}

const std::vector<SourceNode>& SourceNode::Members() const {
  if (!IsMap() && !IsNull()) Fail("expected names with values");
  return children;
}

// Null means that the key is absent; a node that is a list or scalar fails instead. The pointer
// leads into `children` and does not survive a Set that adds or a Take.
const SourceNode* SourceNode::Find(std::string_view memberKey) const {
  const auto member = std::ranges::find(Members(), memberKey, &SourceNode::key);
  return member == children.end() ? nullptr : &*member;
}

// A key written without a value passes, since only its presence is checked.
const SourceNode& SourceNode::Require(std::string_view memberKey) const {
  const SourceNode* member = Find(memberKey);
  if (!member) Fail(std::string(memberKey) + " is missing");
  return *member;
}

// A replaced member keeps its place, which keeps component indices steady when a template is
// overridden. Adding to a Null node turns it into a map, so callers can start from SourceNode().
void SourceNode::Set(SourceNode member) {
  if (const SourceNode* old = Find(member.key)) {
    children[old - children.data()] = std::move(member);
  } else {
    kind = Kind::Map;
    children.push_back(std::move(member));
  }
}

std::optional<SourceNode> SourceNode::Take(std::string_view memberKey) {
  const SourceNode* found = Find(memberKey);
  if (!found) return std::nullopt;
  // Find gives a const pointer, so its offset is turned into an iterator that can be moved from
  // and erased.
  const auto position = children.begin() + (found - children.data());
  SourceNode member = std::move(*position);
  children.erase(position);
  return member;
}

void SourceNode::AllowOnly(std::initializer_list<std::string_view> keys) const {
  for (const SourceNode& member : Members()) {
    if (std::ranges::find(keys, member.key) == keys.end()) member.Fail("unknown key " + member.key);
  }
}

SourceNode SourceNode::Scalar(std::string scalarKey, std::string scalarText) const {
  return {Kind::Scalar, std::move(scalarKey), std::move(scalarText), {}, file, line};
}

void SourceNode::Fail(const std::string& message) const { throw SourceError(file, line, message); }

}  // namespace tesslo
