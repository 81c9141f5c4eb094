/*
 * Builds scenes and templates from JSON and registers both kinds of loader with the host.
 * BuildObject and BuildChildren walk the tree together, creating plain objects directly and
 * handing instances of templates to BuildInstance. A Build carries the shared state through that
 * walk, above all the references that components name with "@". ResolveRefs fills those in only
 * once the whole tree stands, so an object may refer to one that comes later in the file. Errors
 * travel as exceptions up to BuildScene or BuildTemplate, which turn them into a failed result and
 * a message starting with the file name.
 */
#include "engine/data/SceneLoader.h"

#include <nlohmann/json.hpp>

#include "engine/core/ComponentTypes.h"
#include "engine/core/Host.h"
#include "engine/core/Log.h"
#include "engine/data/DataFiles.h"
#include "engine/data/Fields.h"

namespace mc {
namespace {

using json = nlohmann::json;

// State of one file's build. refs and refOwners run in parallel, so entry i of one belongs to
// entry i of the other. roots does not own its objects. A template loaded along the way gets its
// own Build, so its references do not mix with these.
struct Build {
    Host& host;
    std::vector<PendingRef> refs;
    std::vector<std::string> refOwners;  // object path of each pending ref, for messages
    std::vector<GameObject*> roots;      // scene roots of this file, or the template root
    bool isTemplate = false;
    // Counts entries built by BuildObject, so an instance adds one however many objects its
    // template holds.
    size_t objects = 0;
};

// Far above real content (a zone is some 300 objects, an object at most a handful of components),
// low enough that a broken file cannot eat the memory or stall a frame.
constexpr size_t kMaxObjectsPerFile = 4096;
constexpr size_t kMaxComponentsPerObject = 64;

std::string Join(const std::string& a, const std::string& b) {
    return a.empty() ? b : a + "/" + b;
}

// Never returns, so callers may use a value right after the check that guards it.
[[noreturn]] void Fail(const std::string& objectPath, const std::string& what) {
    throw DataError("object '" + objectPath + "': " + what);
}

// Refuses keys outside the list, so a misspelt "postion" is reported instead of silently having no
// effect.
void CheckKeys(const json& spec, std::initializer_list<const char*> allowed, const std::string& objectPath) {
    for (auto it = spec.begin(); it != spec.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) ok = ok || it.key() == a;
        if (!ok) Fail(objectPath, "unknown key '" + it.key() + "'");
    }
}

// Applies only the keys that are present; the rest of the object stays as it was. That lets the
// same function serve new objects, instances and overrides, where an absent key must keep the
// template's value.
void ApplyTransformAndFlags(GameObject& obj, const json& spec, const std::string& path) {
    // Only number and vector fields are read with this context, and those readers make no use of
    // it.
    ReadContext none;
    try {
        if (auto it = spec.find("tag"); it != spec.end()) {
            if (!it->is_string() || !Tags::IsDeclared(it->get<std::string>()))
                Fail(path, "field 'tag': expected a declared tag, got " + detail::JsonTypeName(*it));
            obj.SetTag(it->get<std::string>());
        }
        if (auto it = spec.find("layer"); it != spec.end()) {
            int layer = -1;
            // DataInteger checks the size before the cast to int: 4294967296 would otherwise wrap
            // to layer 0. Its range is one wider at each end, so -1 and 32 get through and fail
            // the layer check below with the clearer message.
            if (it->is_number_integer()) layer = static_cast<int>(detail::DataInteger(*it, "layer", -1, 32));
            if (it->is_string()) layer = Layer::FromName(it->get<std::string>());
            // Also catches a value that is neither a whole number nor a string, since layer is
            // then still -1.
            if (layer < 0 || layer >= 32) Fail(path, "field 'layer': no layer " + it->dump());
            obj.SetLayer(layer);
        }
        if (auto it = spec.find("position"); it != spec.end()) {
            Vec3 p;
            FieldTraits<Vec3>::Read(*it, p, none, "position");
            obj.transform().SetLocalPosition(p);
        }
        if (auto it = spec.find("rotation"); it != spec.end()) {
            float r = 0;
            FieldTraits<float>::Read(*it, r, none, "rotation");
            obj.transform().SetLocalRotation(r);
        }
        if (auto it = spec.find("scale"); it != spec.end()) {
            Vec3 s{1, 1, 1};
            if (it->is_number()) {
                float u = detail::DataFloat(*it, "scale", "a number");
                s = {u, u, u};
            } else {
                FieldTraits<Vec3>::Read(*it, s, none, "scale");
                // The Vec3 reader fills a missing z with 0, which would flatten the object: [2, 3]
                // arrives as (2, 3, 0) and becomes (2, 3, 1).
                if (it->size() == 2) s.z = 1;
            }
            obj.transform().SetLocalScale(s);
        }
        if (auto it = spec.find("active"); it != spec.end()) {
            if (!it->is_boolean()) Fail(path, "field 'active': expected true or false");
            obj.SetActive(it->get<bool>());
        }
    } catch (const DataError& e) {
        std::string what = e.what();
        // Fail throws the same type from inside this try, so a message that already starts with
        // the object is passed on as it is. Errors from the field readers start with "field" and
        // get the path added below.
        if (what.rfind("object '", 0) == 0) throw;
        Fail(path, what);
    }
}

// Binds one component to its JSON. Fields the JSON leaves out keep their current values: the
// defaults of a new component, or the template's values when an override is merged.
void ReadComponentFields(Build& b, Component& c, const json& spec, const std::string& path) {
    std::string where = "component '" + std::string(c.typeName()) + "'";
    try {
        if (auto it = spec.find("enabled"); it != spec.end()) {
            if (!it->is_boolean()) throw DataError("field 'enabled': expected true or false");
            c.SetEnabled(it->get<bool>());
        }
        ReadContext ctx{&b.refs, &b.host};
        // Bind may queue any number of references; those from this index on belong to this
        // component.
        size_t before = b.refs.size();
        FieldIO io(spec, ctx);
        c.Bind(io);
        // "type" and "enabled" are handled outside Bind, so they have to be named here or they
        // would count as unknown.
        auto unused = io.Unused({"type", "enabled"});
        if (!unused.empty()) throw DataError("unknown field '" + unused.front() + "'");
        // Keeps refOwners level with refs. The odd quote closes the one that ResolveRefs opens,
        // giving "object 'Boss', component 'Gun': field ...".
        for (size_t i = before; i < b.refs.size(); ++i) b.refOwners.push_back(path + "', " + where);
    } catch (const DataError& e) {
        Fail(path, where + ": " + e.what());
    }
}

// With merge, an entry changes the first component of its type and adds one only if there is none.
// Without merge each entry makes a new component, so two entries of one type give two components.
void AddComponents(Build& b, GameObject& obj, const json& list, const std::string& path, bool merge) {
    if (!list.is_array()) Fail(path, "field 'components': expected a list");
    if (list.size() > kMaxComponentsPerObject)
        Fail(path,
             "field 'components': more than " + std::to_string(kMaxComponentsPerObject) + " components");
    for (auto& spec : list) {
        // The const operator[] must not be used on a missing key, so contains has to come before
        // it.
        if (!spec.is_object() || !spec.contains("type") || !spec["type"].is_string())
            Fail(path, "every component needs a \"type\"");
        const std::string& type = spec["type"].get_ref<const std::string&>();
        Component* target = nullptr;
        if (merge)
            for (auto& c : obj.components())
                if (c->typeName() == type) {
                    target = c.get();
                    break;
                }
        if (!target) {
            auto made = ComponentTypes::Create(type);
            if (!made) Fail(path, "no component type '" + type + "'");
            // The component joins its object before its fields are read, so Bind runs on one that
            // is already attached.
            target = &obj.AddComponent(std::move(made));
        }
        ReadComponentFields(b, *target, spec, path);
    }
}

// Declared ahead because BuildChildren and BuildObject call each other.
GameObject* BuildObject(Build& b, const json& spec, Transform* parent, const std::string& parentPath);

void BuildChildren(Build& b, GameObject& obj, const json& spec, const std::string& path) {
    auto it = spec.find("children");
    if (it == spec.end()) return;
    if (!it->is_array()) Fail(path, "field 'children': expected a list");
    for (auto& child : *it) BuildObject(b, child, &obj.transform(), path);
}

// Copies a template into the scene or enclosing template, then applies the entry on top: first its
// own tag, layer and placement, then the overrides, then extra children. "components" is not among
// its keys; components of an instance are changed through "overrides".
GameObject* BuildInstance(Build& b, const json& spec, Transform* parent, const std::string& parentPath) {
    CheckKeys(
        spec,
        {"template", "name", "tag", "layer", "active", "position", "rotation", "scale", "overrides",
         "children"},
        Join(parentPath,
             spec.value("name", spec["template"].is_string() ? spec["template"].get<std::string>() : "?")));
    if (!spec["template"].is_string())
        Fail(Join(parentPath, "?"), "field 'template': expected a template path");
    const std::string tpath = spec["template"].get<std::string>();
    std::string error;
    GameObject* tmpl = b.host.templates().Load(tpath, error);
    // Worked out before the check for a missing template, so that the error can still name the
    // object. An entry without a name takes the template's.
    std::string name = spec.contains("name") && spec["name"].is_string() ? spec["name"].get<std::string>()
                                                                         : (tmpl ? tmpl->name() : tpath);
    std::string path = Join(parentPath, name);
    if (!tmpl) Fail(path, error.empty() ? "no template '" + tpath + "'" : error);
    CopyPlacement place;
    place.parent = parent;
    place.keepLocal = true;
    GameObject* obj = b.host.Instantiate(*tmpl, place);
    if (!obj) Fail(path, "template '" + tpath + "' could not be copied");
    obj->SetName(name);
    // With no parent, the template root's own placement is set explicitly. This has to come before
    // the entry's keys are applied, or it would overwrite them.
    if (!parent) {
        obj->transform().SetLocalPosition(tmpl->transform().localPosition());
        obj->transform().SetLocalRotation(tmpl->transform().localRotation());
        obj->transform().SetLocalScale(tmpl->transform().localScale());
    }
    ApplyTransformAndFlags(*obj, spec, path);
    if (auto it = spec.find("overrides"); it != spec.end()) {
        if (!it->is_array()) Fail(path, "field 'overrides': expected a list");
        for (auto& o : *it) {
            if (!o.is_object()) Fail(path, "every override is an object");
            std::string sub = o.value("path", "");
            std::string opath = Join(path, sub);
            // Neither "name" nor "children" is allowed, so an override cannot rename an object or
            // add one below it.
            CheckKeys(o, {"path", "active", "tag", "layer", "position", "rotation", "scale", "components"},
                      opath);
            // The path is relative to the instance: "Arm/Gun" is looked up below obj, and an empty
            // path means obj itself.
            Transform* t = sub.empty() ? &obj->transform() : obj->transform().Find(sub);
            if (!t) Fail(opath, "no such child in template '" + tpath + "'");
            ApplyTransformAndFlags(t->gameObject(), o, opath);
            if (auto c = o.find("components"); c != o.end())
                AddComponents(b, t->gameObject(), *c, opath, true);
        }
    }
    // Children come after the overrides, so override paths are matched against the template's own
    // objects and not against children added by this entry.
    BuildChildren(b, *obj, spec, path);
    return obj;
}

// Creates one object with everything below it and returns it. Host::CreateObject attaches it to
// parent, and a null parent makes it a scene root.
GameObject* BuildObject(Build& b, const json& spec, Transform* parent, const std::string& parentPath) {
    if (!spec.is_object()) Fail(Join(parentPath, "?"), "expected an object");
    // Each nested level passes through here, so this limit also bounds how deep the recursion goes
    // within one file.
    if (++b.objects > kMaxObjectsPerFile)
        Fail(Join(parentPath, "?"),
             "more than " + std::to_string(kMaxObjectsPerFile) + " objects in one file");
    // Handed over before the name check, because an instance may go without a name.
    if (spec.contains("template")) return BuildInstance(b, spec, parent, parentPath);
    auto nameIt = spec.find("name");
    if (nameIt == spec.end() || !nameIt->is_string())
        Fail(Join(parentPath, "?"), "every object needs a \"name\"");
    std::string name = nameIt->get<std::string>();
    std::string path = Join(parentPath, name);
    CheckKeys(spec,
              {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
              path);
    GameObject& obj = b.host.CreateObject(name, parent);
    ApplyTransformAndFlags(obj, spec, path);
    if (auto it = spec.find("components"); it != spec.end()) AddComponents(b, obj, *it, path, false);
    BuildChildren(b, obj, spec, path);
    return &obj;
}

// Must run after the whole tree is built and before any component, list or object holding a queued
// handle goes away, since r.handle is a bare address. The first reference that cannot be resolved
// ends the build.
void ResolveRefs(Build& b) {
    for (size_t i = 0; i < b.refs.size(); ++i) {
        const PendingRef& r = b.refs[i];
        std::string_view path = r.path;
        GameObject* target = nullptr;
        // In a template the path starts below its single root, and an empty path is the root
        // itself.
        if (b.isTemplate) {
            GameObject* root = b.roots.empty() ? nullptr : b.roots.front();
            if (root) {
                Transform* t = path.empty() ? &root->transform() : root->transform().Find(path);
                target = t ? &t->gameObject() : nullptr;
            }
        } else {
            // In a scene the first part names a root and the rest is searched below it:
            // "Boss/Arm/Gun" looks for "Arm/Gun" under "Boss". Without a slash the root itself is
            // the target. This also holds for references in an instance's overrides, which start
            // from the scene and not from the instance.
            size_t slash = path.find('/');
            std::string_view first = path.substr(0, slash);
            for (GameObject* root : b.roots)
                if (root->name() == first) {
                    Transform* t = slash == std::string_view::npos
                                       ? &root->transform()
                                       : root->transform().Find(path.substr(slash + 1));
                    // Roots may share a name, so the search goes on to the next one when the rest
                    // of the path is not found here.
                    if (t) {
                        target = &t->gameObject();
                        break;
                    }
                }
        }
        std::string owner = i < b.refOwners.size() ? b.refOwners[i] : std::string("?");
        if (!target)
            throw DataError("object '" + owner + ": field '" + r.field + "': no object at '@" + r.path + "'");
        // Assign gives false when the object exists but lacks the needed component, which gets its
        // own message.
        if (!r.assign(r.handle, target))
            throw DataError("object '" + owner + ": field '" + r.field + "': '@" + r.path +
                            "' has no component of the type this field needs");
    }
}

}  // namespace

// Returns false with error set when the data is bad. References reach only the roots built from
// this file, as b.roots holds nothing else.
bool SceneLoader::BuildScene(Host& host, const json& doc, const std::string& file, std::string& error) {
    Build b{host, {}, {}, {}, false};
    try {
        if (!doc.is_object()) throw DataError("expected an object with \"objects\"");
        // "settings" and "name" are let through but not read here.
        for (auto it = doc.begin(); it != doc.end(); ++it)
            if (it.key() != "objects" && it.key() != "settings" && it.key() != "name")
                throw DataError("unknown key '" + it.key() + "'");
        auto objects = doc.find("objects");
        if (objects == doc.end() || !objects->is_array()) throw DataError("field 'objects': expected a list");
        for (auto& spec : *objects) b.roots.push_back(BuildObject(b, spec, nullptr, ""));
        ResolveRefs(b);
    } catch (const DataError& e) {
        error = file + ": " + e.what();
        return false;
    } catch (const nlohmann::json::exception& e) {
        // Library calls such as value() throw their own error when a key has the wrong type, for
        // example a "name" that is a number.
        error = file + ": " + e.what();
        return false;
    }
    return true;
}

// Works like BuildScene, except that the document is itself the root object and the caller
// receives ownership. The root is made here rather than by BuildObject, so it does not count
// towards the object limit.
std::unique_ptr<GameObject> SceneLoader::BuildTemplate(Host& host, const json& doc, const std::string& file,
                                                       std::string& error) {
    Build b{host, {}, {}, {}, true};
    std::unique_ptr<GameObject> root;
    try {
        if (!doc.is_object()) throw DataError("expected an object");
        // Only the root is barred from being an instance; its children may use templates.
        if (doc.contains("template")) throw DataError("a template file cannot itself be a template instance");
        auto nameIt = doc.find("name");
        if (nameIt == doc.end() || !nameIt->is_string()) throw DataError("the template needs a \"name\"");
        std::string name = nameIt->get<std::string>();
        CheckKeys(
            doc,
            {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"},
            name);
        root = Templates::NewRoot(host, name);
        // ResolveRefs starts from roots.front(), so the root has to be listed before references
        // are resolved.
        b.roots.push_back(root.get());
        ApplyTransformAndFlags(*root, doc, name);
        if (auto it = doc.find("components"); it != doc.end()) AddComponents(b, *root, *it, name, false);
        BuildChildren(b, *root, doc, name);
        ResolveRefs(b);
    } catch (const DataError& e) {
        error = file + ": " + e.what();
        // Leaving here destroys root, so the caller never sees a half-built template.
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        error = file + ": " + e.what();
        return nullptr;
    }
    return root;
}

// Gives the host its template loader and registers one source per scene file. Templates are read
// only when asked for, and scenes are only listed here, so a broken scene file shows up when it is
// prepared.
void SceneLoader::Install(Host& host) {
    host.templates().SetLoader(
        [](Host& h, std::string_view path, std::string& error) -> std::unique_ptr<GameObject> {
            // The path "enemies/Grunt" becomes "templates/enemies/Grunt.json".
            std::string file = "templates/" + std::string(path) + ".json";
            std::string readError;
            auto text = DataFiles::ReadText(file, &readError);
            if (!text) return nullptr;  // a missing path is not an error, just none
            json doc;
            try {
                doc = DataFiles::ParseJson(*text, file);
            } catch (const DataError& e) {
                error = e.what();
                return nullptr;
            }
            return BuildTemplate(h, doc, file, error);
        });

    // Starts as an empty object, so when build.json cannot be read the scenes are still
    // registered, each with index -1.
    json indices = json::object();
    try {
        indices = DataFiles::ReadJson("scenes/build.json");
    } catch (const DataError& e) {
        Log::Warning(e.what());
    }
    for (const std::string& file : DataFiles::List("scenes", ".json", false)) {
        std::string name = file.substr(file.find('/') + 1);
        // Drops the five characters of ".json": "scenes/Zone1.json" first becomes "Zone1.json" and
        // then "Zone1".
        name = name.substr(0, name.size() - 5);
        // build.json holds the indices and is not a scene itself.
        if (name == "build") continue;
        int index = indices.is_object() && indices.contains(name) && indices[name].is_number_integer()
                        ? indices[name].get<int>()
                        : -1;
        SceneSource source;
        // Loading comes in two steps: prepare reads and parses without touching a host, and build
        // then creates the objects from that document. Both capture file by value, because they
        // outlive this loop.
        source.prepare = [file](std::string& error) -> std::shared_ptr<const json> {
            try {
                return std::make_shared<const json>(DataFiles::ReadJson(file));
            } catch (const DataError& e) {
                error = e.what();
                return nullptr;
            }
        };
        source.build = [file](Host& h, const json* doc, std::string& error) {
            // prepare gives null on failure, so build must cope with having no document.
            if (!doc) {
                error = file + ": nothing to build";
                return false;
            }
            return BuildScene(h, *doc, file, error);
        };
        host.scenes().Register(name, index, std::move(source));
    }
}

}  // namespace mc
