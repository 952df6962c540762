/*
 * Copies a source tree while replacing variables by their values. `Substitute` walks the tree,
 * `Interpolate` handles variables inside text, and both resolve names through `Lookup`, which
 * climbs to the outer scopes. Errors are reported at the node that used the variable.
 */
#include "tools/pack/scenes/variables.h"

#include "engine/core/strings.h"

namespace tesslo {
namespace {

bool IsWholeVariable(const SourceNode& node) {
  const std::string& text = node.text;
  return node.IsScalar() && text.size() > 1 && text[0] == '$' && std::isalpha(text[1] & 0xff);
}

}  // namespace

const SourceNode& Variables::Lookup(const std::string& dottedName, const SourceNode& where) const {
  const std::vector<std::string> names = Split(dottedName, '.');
  // Only the first name picks the scope, so an inner `a` hides all of an outer `a`, even for
  // `$a.b`.
  if (!values_.Find(names.front()) && outer_) return outer_->Lookup(dottedName, where);
  const SourceNode* value = &values_;
  for (const std::string& name : names) {
    value = value->IsMap() ? value->Find(name) : nullptr;
    if (!value) where.Fail("unknown variable $" + dottedName);
  }
  return *value;
}

std::string Variables::Interpolate(std::string_view text, const SourceNode& where) const {
  std::string result;
  while (!text.empty()) {
    size_t used = 1;
    if (text.starts_with("${")) {
      // A missing brace gives npos, which wraps to 0. For "${ab}", `used` is 5 and the name has 5
      // - 3 letters.
      used = text.find('}') + 1;
      if (used == 0) where.Fail("${ is not closed");
      result += Lookup(std::string(text.substr(2, used - 3)), where).Text();
    } else {
      result += text.front();
      if (text.starts_with("$$")) used = 2;
    }
    text.remove_prefix(used);
  }
  return result;
}

SourceNode Variables::Substitute(const SourceNode& node) const {
  SourceNode result{node.kind, {}, {}, {}, node.file, node.line};
  if (IsWholeVariable(node)) {
    // Takes the whole node, so a variable can stand for a map or list.
    result = Lookup(node.text.substr(1), node);
  } else {
    result.text = Interpolate(node.text, node);
    for (const SourceNode& child : node.children) result.children.push_back(Substitute(child));
  }
  result.key = Interpolate(node.key, node);
  return result;
}

}  // namespace tesslo
