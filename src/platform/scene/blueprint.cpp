/*
 * Expands scene and template files into trees of `Blueprint`, with parameters, copies, rows and
 * overrides worked out. `OfScene` and `OfTemplate` read the first file and give it to an
 * `Expander`, where `Expand` builds the template's part and `Apply` then lays the node's own
 * entries over it. Children and nested templates come back through the same methods, sharing a
 * cache of template files and a depth count that last for one expansion.
 */
#include "platform/scene/blueprint.h"

namespace cw {
namespace {

// Stops a template that includes itself, directly or through others; an honest chain deeper than
// this fails too.
constexpr int DeepestTemplateNesting = 32;

const DataNode& Optional(const DataNode& map, std::string_view key) {
    static const DataNode nothing;
    const DataNode* entry = map.Find(key);
    return entry ? *entry : nothing;
}

/// "$name" stands for a parameter's whole value, "${name}" for its text inside a longer one.
void Substitute(DataNode& node, const DataNode& parameters) {
    for (DataNode& child : node.Children()) Substitute(child, parameters);
    if (!node.IsScalar() || node.Text().find('$') == std::string::npos) return;

    std::string text = node.Text();
    for (const DataNode& parameter : parameters.Entries()) {
        // Replaces the node itself rather than its text, so a parameter that is a list or a map
        // can be passed on whole.
        if (text == '$' + parameter.Key()) return node.Replace(parameter);
        const std::string placeholder = "${" + parameter.Key() + '}';
        for (size_t at = 0; (at = text.find(placeholder, at)) != std::string::npos;) {
            const auto value = parameter.As<std::string>();
            text.replace(at, placeholder.size(), value);
            // Goes on after the inserted text, so a value that contains its own placeholder cannot
            // loop for ever. With n as "left", "${n}_door" becomes "left_door" and the search
            // resumes at 4.
            at += value.size();
        }
    }
    node.SetText(std::move(text));
}

DataNode Written(Vec3 vector, const DataNode& place) {
    DataNode list = place.Blank(DataNode::Kind::List);
    for (int i = 0; i < 3; ++i) {
        DataNode number = place.Blank(DataNode::Kind::Scalar);
        number.SetText(fmt::to_string(vector[i]));
        list.Append(std::move(number));
    }
    return list;
}

class Expander {
public:
    explicit Expander(const AssetFiles& files) : m_files(files) {}

    void ExpandList(const DataNode& list, std::vector<Blueprint>& into) {
        for (const DataNode& node : list.Items()) {
            // Copies are tested before rows, so a node with both works: each copy keeps its
            // "repeat" and comes back through here. Two copies that each repeat three times give
            // six blueprints.
            if (node.Find("copies")) {
                ExpandCopies(node, into);
            } else if (node.Find("repeat")) {
                ExpandRow(node, into);
            } else {
                into.push_back(Expand(node));
            }
        }
    }

    // Takes the body by value because it is changed below, while the cached file must keep its
    // placeholders for the next use.
    Blueprint ExpandTemplate(DataNode body, const DataNode& with) {
        if (++m_depth > DeepestTemplateNesting) body.Fail("the template contains itself");
        DataNode parameters = Optional(body, "parameters");
        for (const DataNode& value : with.Entries()) {
            // Only parameters that the template declares can be given, which catches a misspelt
            // name; those left out keep their declared value.
            if (!parameters.Find(value.Key())) {
                value.Fail(fmt::format("{} has no parameter '{}'", body.File(), value.Key()));
            }
            parameters.Entry(value.Key()).Replace(value);
        }
        // `Apply` does not allow this key and would fail on it.
        body.Erase("parameters");
        // Done before expanding, so that a nested template's "with" already holds final values
        // when it is read.
        Substitute(body, parameters);
        Blueprint blueprint = Expand(body);
        // A template built on another lists the inner file first and its own after it.
        blueprint.templateFiles.push_back(body.File());
        --m_depth;
        return blueprint;
    }

private:
    Blueprint Expand(const DataNode& node) {
        Blueprint blueprint{.properties = node.Blank(DataNode::Kind::Map)};
        if (const DataNode* name = node.Find("template")) {
            blueprint = ExpandTemplate(TemplateFile(*name), Optional(node, "with"));
        } else if (const DataNode* with = node.Find("with")) {
            with->Fail("'with' needs a template");
        }
        // Comes after the template, so that the node's own entries are laid over the template's
        // and not the other way round.
        Apply(node, blueprint);
        return blueprint;
    }

    void Apply(const DataNode& node, Blueprint& blueprint) {
        node.AllowOnly({"name", "tag", "layer", "active", "static", "position", "rotation", "scale", "components",
                        "children", "template", "with", "overrides"});
        for (const DataNode& entry : node.Entries()) {
            const std::string& key = entry.Key();
            if (key == "children") {
                // Adds to the children that the template brought; changing one of those takes
                // "overrides".
                ExpandList(entry, blueprint.children);
            } else if (key == "overrides") {
                for (const DataNode& change : entry.Entries()) Apply(change, Descendant(blueprint, change));
            } else if (key != "template" && key != "with") {
                blueprint.properties.Entry(key).Merge(entry);
            }
        }
    }

    void ExpandCopies(const DataNode& node, std::vector<Blueprint>& into) {
        DataNode all = node.Blank(DataNode::Kind::List);
        for (const DataNode& difference : node["copies"].Items()) {
            DataNode copy = node;
            // Without this, `ExpandList` would take each copy for another list of copies and never
            // finish.
            copy.Erase("copies");
            copy.Merge(difference);
            all.Append(std::move(copy));
        }
        ExpandList(all, into);
    }

    void ExpandRow(DataNode node, std::vector<Blueprint>& into) {
        const DataNode repeat = node["repeat"];
        repeat.AllowOnly({"count", "offset", "turn"});
        node.Erase("repeat");
        // Expanded once and then duplicated. Item i is moved by i steps, so the first stays in
        // place: position (1, 0, 0) with offset (2, 0, 0) and count 3 gives x = 1, 3 and 5. A
        // count of 0 adds nothing.
        const Blueprint first = Expand(node);
        for (int i = 0; i < repeat["count"].As<int>(); ++i) {
            DataNode& properties = into.emplace_back(first).properties;
            for (const auto& [property, step] : {std::pair("position", "offset"), std::pair("rotation", "turn")}) {
                const Vec3 value = properties.Get(property, Vec3()) + repeat.Get(step, Vec3()) * static_cast<float>(i);
                properties.Entry(property).Replace(Written(value, repeat));
            }
        }
    }

    // Walks down by name, one path step per level: "door/handle" is the child "handle" of the
    // child "door". Among children of the same name the first is taken.
    static Blueprint& Descendant(Blueprint& top, const DataNode& change) {
        Blueprint* current = &top;
        for (const Path& step : Path(change.Key())) {
            const auto child = std::ranges::find(current->children, step.native(), [](const Blueprint& blueprint) {
                return blueprint.properties.Get<std::string>("name", "");
            });
            if (child == current->children.end())
                change.Fail(fmt::format("there is no '{}' to override", change.Key()));
            current = &*child;
        }
        return *current;
    }

    // Reads each template once per expander, however often it is used. A file that cannot be read
    // is reported at the node that named it.
    const DataNode& TemplateFile(const DataNode& name) {
        if (const auto known = m_templates.find(name.Text()); known != m_templates.end()) return known->second;
        Result<DataNode> file = m_files.ReadData(fmt::format("templates/{}.yaml", name.Text()));
        if (!file) name.Fail(file.Message());
        return m_templates[name.Text()] = std::move(*file);
    }

    const AssetFiles& m_files;
    std::map<std::string, DataNode> m_templates;
    int m_depth = 0;
};

}  // namespace

Result<std::vector<Blueprint>> Blueprint::OfScene(const AssetFiles& files, std::string_view name) {
    const std::string fileName = fmt::format("scenes/{}.yaml", name);
    // Asked first, so that a wrong scene name gets its own message rather than that of a failed
    // read.
    if (!files.Exists(fileName)) return Failure("there is no scene named '{}'", name);
    const Result<DataNode> file = files.ReadData(fileName);
    if (!file) return file.GetError();
    return CatchDataErrors([&] {
        std::vector<Blueprint> roots;
        Expander(files).ExpandList(*file, roots);
        return roots;
    });
}

Result<Blueprint> Blueprint::OfTemplate(const AssetFiles& files, std::string_view name) {
    const Result<DataNode> file = files.ReadData(fmt::format("templates/{}.yaml", name));
    if (!file) return file.GetError();
    // No values are given, so every parameter keeps the value that the template declares.
    return CatchDataErrors([&] { return Expander(files).ExpandTemplate(*file, {}); });
}

}  // namespace cw
