#pragma once
// Declarations for binding configuration fields by name. A component's Bind(FieldIO&) lists its
// fields once; the same list reads them from data and copies them between a template and its copy.
//
//   void Bind(FieldIO& io) override {
//       Base::Bind(io);
//       io("speed", speed);
//       io("target", target);                       // Handle<GameObject>: "@Path/To/Object"
//       io.Enum("kind", kind, {"Small", "Big"});
//   }
//
// Headers include this one; the bodies that read JSON are in engine/data/Fields.h, which only the
// sources that define a Bind (or read fields otherwise) include, so that most of the build never
// parses the JSON library.
#include <cstddef>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Handle.h"
#include "engine/core/Layers.h"
#include "engine/core/Math.h"
#include "engine/data/AssetRef.h"

namespace mc {

/// A broken data file: says which field and why. The loader adds the file and object path.
struct DataError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class FieldIO;

/// A reference found while reading, resolved once the whole tree exists.
struct PendingRef {
    void* handle;
    std::string path;
    std::string field;
    // Assigns the handle from the object the path names; false when the object lacks the component.
    bool (*assign)(void* handle, GameObject* target);
};

/// What a read needs besides the JSON: where references go and how templates are found.
struct ReadContext {
    std::vector<PendingRef>* refs = nullptr;
    Host* host = nullptr;
};

/// Identity map from an original tree to its copy.
struct CopyContext {
    const std::vector<std::pair<const GameObject*, GameObject*>>* map = nullptr;
    GameObject* MapObject(const GameObject* original) const {
        if (map)
            for (auto& [from, to] : *map)
                if (from == original) return to;
        return nullptr;
    }
};

/// How one kind of field reads from JSON and copies: `static void Read(const nlohmann::json&, T&,
/// ReadContext&, std::string_view field)` and `static void Copy(T& dst, const T& src, const CopyContext&)`.
template <class T, class = void>
struct FieldTraits;

/// Far beyond any position, size, speed or time in real content, and safely inside what physics and
/// drawing can hold.
inline constexpr double kMaxDataNumber = 1e6;
/// Entries in any list a data file gives; real content stays in the low hundreds.
inline constexpr size_t kMaxDataList = 4096;

class FieldIO {
public:
    enum class Mode { Read, Gather, Apply };

    /// Reads fields from a JSON object.
    FieldIO(const nlohmann::json& source, ReadContext& ctx)
        : _mode(Mode::Read), _json(&source), _read(&ctx) {}
    /// Collects field addresses of an original, for a later Apply.
    explicit FieldIO(std::vector<void*>& gathered) : _mode(Mode::Gather), _gathered(&gathered) {}
    /// Copies gathered fields into the copy, re-pointing references through ctx.
    FieldIO(std::vector<void*>& gathered, const CopyContext& ctx)
        : _mode(Mode::Apply), _gathered(&gathered), _copy(&ctx) {}

    Mode mode() const { return _mode; }
    bool reading() const { return _mode == Mode::Read; }

    // The member templates are defined in engine/data/Fields.h.
    template <class T>
    void operator()(const char* name, T& value);

    /// An enumeration stored by name (index = value) or as its number.
    template <class E>
    void Enum(const char* name, E& value, std::initializer_list<const char*> names);

    /// Keys of the source object no field took; the loader reports them as unknown.
    std::vector<std::string> Unused(std::initializer_list<std::string_view> alsoKnown = {}) const;
    const ReadContext& readContext() const { return *_read; }
    const CopyContext& copyContext() const { return *_copy; }

    template <class T>
    void ReadAs(const char* name, const nlohmann::json& j, T& value);

private:
    const nlohmann::json* Take(const char* name);

    Mode _mode;
    const nlohmann::json* _json = nullptr;
    ReadContext* _read = nullptr;
    std::vector<void*>* _gathered = nullptr;
    const CopyContext* _copy = nullptr;
    size_t _cursor = 0;
    std::vector<std::string_view> _taken;
};

[[noreturn]] void ThrowFieldError(std::string_view field, std::string_view expected,
                                  const nlohmann::json& got);

}  // namespace mc
