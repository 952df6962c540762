/*
 * Spells out a tree of source nodes as ObjectSource objects, with variables replaced, templates
 * merged in and repeats copied. AddChildren hands each child to One, which lays down the template
 * named by `use` and then lets Apply put the object's own keys on top; Apply calls AddChildren
 * again for nested children. Variables are passed down the recursion, while the nesting depth of
 * templates is kept in the Expander. Poses are not computed here: a repeat only notes its shift,
 * which Setup adds later.
 */
#include "tools/pack/scenes/object_source.h"

#include "engine/core/strings.h"
#include "tools/pack/scenes/variables.h"

namespace tesslo {
namespace {

constexpr int kDeepestUse = 32;
// Also stands in for a missing `columns`: as the index stays below it, all copies then fall in row
// 0.
constexpr int64_t kMostCopies = 10000;

// The mask keeps a negative char within the range that isupper accepts. An empty key reads the
// string's terminator and is no component.
bool IsComponentKey(const std::string& key) { return std::isupper(key[0] & 0xff) != 0; }

class Expander {
 public:
  explicit Expander(const SourceCatalogue& catalogue)
      : catalogue_(catalogue), theme_(catalogue.theme) {}

  const Variables& Theme() const { return theme_; }

  // `source` is a copy, so taking `params` out leaves the catalogue's node whole. The defaults in
  // `params` are substituted with the theme alone and cannot use one another. `with` may only
  // replace parameters that `params` declares. The caller's variables are not handed on, so a
  // template gets values from its user through `with` alone.
  ObjectSource FromTemplate(SourceNode source, const std::string& name, const SourceNode& with) {
    SourceNode values = theme_.Substitute(source.Take("params").value_or(SourceNode()));
    for (const SourceNode& value : with.Members()) {
      if (!values.Find(value.key)) value.Fail(name + " has no parameter " + value.key);
      values.Set(value);
    }
    if (!source.Find("name")) source.Set(source.Scalar("name", name));
    return One(source, Variables(values, &theme_));
  }

  void AddChildren(ObjectSource& parent, const SourceNode& list, const Variables& variables) {
    for (const SourceNode& child : list.List()) {
      SourceNode copied = child;
      if (std::optional<SourceNode> repeat = copied.Take("repeat")) {
        AddCopies(parent, copied, *repeat, variables);
      } else {
        parent.children.push_back(One(child, variables));
      }
    }
  }

 private:
  /// `source` without its `repeat`, once for each copy that `repeatSource` asks for.
  void AddCopies(ObjectSource& parent, const SourceNode& source, const SourceNode& repeatSource,
                 const Variables& variables) {
    // Substituted once with the outer variables, before `index`, `number` and `item` exist, so the
    // steps are the same for every copy.
    const SourceNode repeat = variables.Substitute(repeatSource);
    repeat.AllowOnly({"count", "each", "step", "columns", "rowStep"});
    const auto step = [&](const char* key) {
      return repeat.Find(key) ? ReadVec3(*repeat.Find(key), 0) : Vec3(0);
    };
    const SourceNode* each = repeat.Find("each");
    // `each` wins over `count`, which is then not read.
    const int64_t count = each ? std::ssize(each->List()) : repeat.Require("count").Integer();
    const int64_t columns =
        repeat.Find("columns") ? repeat.Find("columns")->Integer() : kMostCopies;
    // The check on `columns` also keeps the division and the remainder below from dividing by
    // zero.
    if (count < 0 || count > kMostCopies || columns < 1) repeat.Fail("the repeat is out of range");

    for (int64_t i = 0; i < count; ++i) {
      SourceNode values;
      values.Set(repeat.Scalar("index", std::to_string(i)));
      values.Set(repeat.Scalar("number", std::to_string(i + 1)));
      if (each) {
        SourceNode item = each->children[i];
        item.key = "item";
        values.Set(std::move(item));
      }
      ObjectSource& copy = parent.children.emplace_back(One(source, Variables(values, &variables)));
      const int64_t row = i / columns;
      // With 3 columns, copy 5 lies in column 2 of row 1 and moves by 2 * step + 1 * rowStep.
      copy.shift = step("step") * static_cast<float>(i % columns) +
                   step("rowStep") * static_cast<float>(row);
    }
  }

  ObjectSource One(SourceNode source, const Variables& variables) {
    ObjectSource object;
    if (const auto use = source.Take("use")) {
      const SourceNode with = source.Take("with").value_or(SourceNode());
      object = Use(variables.Substitute(*use), variables.Substitute(with));
    }
    // Replaces the template's position, so that a later complaint about the object points to where
    // it is used.
    object.properties.file = source.file;
    object.properties.line = source.line;
    Apply(source, variables, object);
    object.properties.Require("name");
    return object;
  }

  ObjectSource Use(const SourceNode& use, const SourceNode& with) {
    const std::string& path = use.Text();
    const SourceNode* source = catalogue_.findTemplate(path);
    if (!source) use.Fail("unknown template " + path);
    // Counts templates nested within one another, not uses in total, as it is lowered again on
    // return. The 33rd level fails, which ends a cycle that would otherwise recurse without limit.
    if (++depth_ > kDeepestUse) use.Fail(path + " uses itself");
    // "ui/Button" gives "Button"; without a slash, npos + 1 wraps to 0 and the whole path is the
    // name.
    ObjectSource object = FromTemplate(*source, path.substr(path.rfind('/') + 1), with);
    --depth_;
    return object;
  }

  // Members take effect in written order. An `override` therefore reaches the template's children,
  // and the object's own only if `children` stands above it. Children are appended to those of the
  // template and never replace them.
  void Apply(const SourceNode& source, const Variables& variables, ObjectSource& object) {
    for (const SourceNode& member : source.Members()) {
      if (member.key == "children") {
        AddChildren(object, member, variables);
      } else if (member.key == "override") {
        for (const SourceNode& change : member.Members()) {
          Apply(change, variables, Descendant(object, change));
        }
      } else if (IsComponentKey(member.key)) {
        MergeComponent(variables.Substitute(member), object.components);
      } else {
        object.properties.Set(variables.Substitute(member));
      }
    }
  }

  // Merges one level deep: a field written here replaces the earlier value whole, even if that is
  // a list or map. The component keeps its place in the order.
  static void MergeComponent(const SourceNode& component, SourceNode& components) {
    const SourceNode* earlier = components.Find(component.key);
    if (component.IsScalar() && component.text == "remove") {
      if (!components.Take(component.key)) component.Fail("there is no " + component.key);
      return;
    }
    SourceNode merged = earlier ? *earlier : component;
    for (const SourceNode& field : component.Members()) merged.Set(field);
    components.Set(std::move(merged));
  }

  // Each part of the path names a direct child; among children of the same name the first is
  // taken.
  static ObjectSource& Descendant(ObjectSource& root, const SourceNode& change) {
    ObjectSource* object = &root;
    for (const std::string& name : Split(change.key, '/')) {
      const auto child = std::ranges::find(object->children, name, &ObjectSource::Name);
      if (child == object->children.end()) change.Fail("there is no child " + change.key);
      object = &*child;
    }
    return *object;
  }

  const SourceCatalogue& catalogue_;
  Variables theme_;
  int depth_ = 0;
};

}  // namespace

const std::string& ObjectSource::Name() const { return properties.Require("name").Text(); }

// The holder gets a name of its own because Name() fails on an object without one.
ObjectSource ExpandScene(const SourceNode& source, const SourceCatalogue& catalogue) {
  Expander expander(catalogue);
  ObjectSource holder;
  holder.properties.Set(source.Scalar("name", ""));
  expander.AddChildren(holder, source, expander.Theme());
  return holder;
}

ObjectSource ExpandTemplate(const SourceNode& source, const std::string& name,
                            const SourceCatalogue& catalogue) {
  return Expander(catalogue).FromTemplate(source, name, {});
}

}  // namespace tesslo
