#pragma once
// A reference to a named asset (sprite, sound, skeleton, ...), as a component's configuration field
// holds it. Reading one from data is in engine/data/Fields.h; a header that only declares such a
// field needs this one alone, and so stays clear of the JSON library.
#include <string>
#include <utility>

namespace mc {

class FieldIO;

/// T provides `static const T* LoadAsset(std::string_view name, std::string& error)`.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(const T* asset, std::string name = {}) : _asset(asset), _name(std::move(name)) {}
    const T* get() const { return _asset; }
    const T* operator->() const { return _asset; }
    explicit operator bool() const { return _asset != nullptr; }
    const std::string& name() const { return _name; }
    bool operator==(const AssetRef& o) const { return _asset == o._asset; }

private:
    const T* _asset = nullptr;
    std::string _name;
};

}  // namespace mc
