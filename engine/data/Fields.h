/*
 * Reads typed fields from JSON and copies them between objects, both driven by the same Bind body.
 * In Read mode FieldIO looks up each name and hands its JSON to FieldTraits<T>::Read. Copying
 * takes two passes: Gather collects the addresses of the source's fields, then Apply walks them in
 * the same order through FieldTraits<T>::Copy. Lists, arrays and records recurse into the traits
 * of their parts. Handles need more than the JSON: an "@" reference is queued in the ReadContext
 * to be filled in later, and a copied handle is remapped through the CopyContext.
 */
#pragma once
// Reading and copying configuration fields: the bodies behind engine/data/FieldIO.h. Include this
// in the source that defines a Bind or reads fields; headers include FieldIO.h, which stays clear of
// the JSON library.
#include <array>
#include <exception>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/data/FieldIO.h"

namespace mc {

namespace detail {
// Matches a type whose Bind accepts a FieldIO. Components also have a Bind but are excluded, so
// they are never read as nested records; a field refers to them through a Handle.
template <class T>
concept BindableRecord = requires(T& t, FieldIO& io) {
    t.Bind(io);
}
&&!std::is_base_of_v<Component, T>;
template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Handle<T>> : std::true_type {};
// Text for error messages: lists and objects are described by their size alone, and long strings
// are cut.
std::string JsonTypeName(const nlohmann::json& j);
/// A data number as a float: finite and within ±kMaxDataNumber, else a DataError naming the field.
float DataFloat(const nlohmann::json& j, std::string_view field, std::string_view expected);
/// A data whole number that fits [lo, hi], else a DataError naming the field.
long long DataInteger(const nlohmann::json& j, std::string_view field, long long lo, long long hi);
// The few questions the templates below ask of a JSON value, answered in Fields.cpp so that binding
// sources need not parse the JSON library.
bool JsonIsNull(const nlohmann::json& j);
bool JsonIsBool(const nlohmann::json& j);
bool JsonIsInteger(const nlohmann::json& j);
bool JsonIsString(const nlohmann::json& j);
bool JsonIsArray(const nlohmann::json& j);
bool JsonIsObject(const nlohmann::json& j);
bool JsonBool(const nlohmann::json& j);
const std::string& JsonString(const nlohmann::json& j);
size_t JsonSize(const nlohmann::json& j);
const nlohmann::json& JsonAt(const nlohmann::json& j, size_t i);
/// Rethrows a JSON library error as a DataError naming the field; returns for any other error.
void ThrowIfJsonError(const char* field, const std::exception& e);
}  // namespace detail

// One Bind body serves three modes. Since Gather stores bare addresses and Apply takes them back
// by position, Bind must visit the same fields, in the same order and with the same types, on the
// source and on the destination. A Bind that branches on a field's value can break that pairing.
template <class T>
void FieldIO::operator()(const char* name, T& value) {
    switch (_mode) {
        case Mode::Read:
            // A missing key leaves value untouched, so the default already in it stands. An
            // explicit null is not missing: it goes to the type's Read, which may refuse it.
            if (auto* j = Take(name)) ReadAs(name, *j, value);
            break;
        case Mode::Gather:
            _gathered->push_back(&value);
            break;
        case Mode::Apply:
            // The cast from void* is unchecked; only the matching visit order makes the address at
            // _cursor a T.
            FieldTraits<T>::Copy(value, *static_cast<const T*>((*_gathered)[_cursor++]), *_copy);
            break;
    }
}

// Like operator(), but Read also accepts a name from the list. Names stand for values by position,
// so the enumerators must count up from 0 in the order of names: with {"Idle", "Run"}, "Run" reads
// as 1. Inserting a name in the middle shifts the value of those after it.
template <class E>
void FieldIO::Enum(const char* name, E& value, std::initializer_list<const char*> names) {
    static_assert(std::is_enum_v<E>);
    // Names matter only when reading; Gather and Apply treat the enum as a plain value.
    if (_mode != Mode::Read) {
        (*this)(name, value);
        return;
    }
    const nlohmann::json* j = Take(name);
    if (!j) return;
    if (detail::JsonIsInteger(*j)) {
        value = static_cast<E>(detail::DataInteger(*j, name, INT32_MIN, INT32_MAX));
        return;
    }
    if (detail::JsonIsString(*j)) {
        int i = 0;
        for (const char* n : names) {
            if (detail::JsonString(*j) == n) {
                value = static_cast<E>(i);
                return;
            }
            ++i;
        }
    }
    // Reached both by an unknown name and by a value that is neither a whole number nor a string.
    std::string choices;
    for (const char* n : names) choices += (choices.empty() ? "" : ", ") + std::string(n);
    throw DataError(std::string("field '") + name + "': expected one of " + choices);
}

template <class T>
void FieldIO::ReadAs(const char* name, const nlohmann::json& j, T& value) {
    try {
        FieldTraits<T>::Read(j, value, *_read, name);
    } catch (const DataError&) {
        // This error already names its field, or the element inside it, so it passes through
        // unchanged.
        throw;
    } catch (const std::exception& e) {
        detail::ThrowIfJsonError(name, e);
        // Reached only when the error did not come from the JSON library; it goes on with its
        // original type.
        throw;
    }
}

// Plain values: numbers, bools, strings.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T> || std::is_same_v<T, std::string>>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext&, std::string_view field) {
        if constexpr (std::is_same_v<T, bool>) {
            if (!detail::JsonIsBool(j)) ThrowFieldError(field, "true or false", j);
        } else if constexpr (std::is_integral_v<T>) {
            // The test is on how the number is stored, so 2.0 is refused here although it has no
            // fraction.
            if (!detail::JsonIsInteger(j)) ThrowFieldError(field, "a whole number", j);
            constexpr long long lo = static_cast<long long>(std::numeric_limits<T>::min());
            // An unsigned 64-bit maximum does not fit in a long long, so hi is capped there. For
            // uint8_t the range is simply 0 to 255, and both -1 and 256 are refused.
            constexpr long long hi = std::numeric_limits<T>::max() > std::numeric_limits<long long>::max()
                                         ? std::numeric_limits<long long>::max()
                                         : static_cast<long long>(std::numeric_limits<T>::max());
            v = static_cast<T>(detail::DataInteger(j, field, lo, hi));
            return;
        } else if constexpr (std::is_floating_point_v<T>) {
            // A double field takes this path too, so it holds a value rounded to float precision.
            v = static_cast<T>(detail::DataFloat(j, field, "a number"));
            return;
        } else {
            if (!detail::JsonIsString(j)) ThrowFieldError(field, "a string", j);
        }
        if constexpr (std::is_same_v<T, bool>)
            v = detail::JsonBool(j);
        else if constexpr (std::is_same_v<T, std::string>)
            v = detail::JsonString(j);
    }
    static void Copy(T& dst, const T& src, const CopyContext&) { dst = src; }
};

/// Enumerations bound with operator() read as their number; FieldIO::Enum also takes names.
template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_enum_v<T>>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext&, std::string_view field) {
        if (!detail::JsonIsInteger(j)) ThrowFieldError(field, "a whole number", j);
        v = static_cast<T>(detail::DataInteger(j, field, INT32_MIN, INT32_MAX));
    }
    static void Copy(T& dst, const T& src, const CopyContext&) { dst = src; }
};

template <>
struct FieldTraits<Vec2> {
    static void Read(const nlohmann::json& j, Vec2& v, ReadContext&, std::string_view field);
    static void Copy(Vec2& dst, const Vec2& src, const CopyContext&) { dst = src; }
};
template <>
struct FieldTraits<Vec3> {
    static void Read(const nlohmann::json& j, Vec3& v, ReadContext&, std::string_view field);
    static void Copy(Vec3& dst, const Vec3& src, const CopyContext&) { dst = src; }
};
/// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] in 0..1.
template <>
struct FieldTraits<Color> {
    static void Read(const nlohmann::json& j, Color& v, ReadContext&, std::string_view field);
    static void Copy(Color& dst, const Color& src, const CopyContext&) { dst = src; }
};
/// A list of layer names, one name, or the bit number.
template <>
struct FieldTraits<LayerMask> {
    static void Read(const nlohmann::json& j, LayerMask& v, ReadContext&, std::string_view field);
    static void Copy(LayerMask& dst, const LayerMask& src, const CopyContext&) { dst = src; }
};

template <class T>
struct FieldTraits<std::vector<T>> {
    static void Read(const nlohmann::json& j, std::vector<T>& v, ReadContext& ctx, std::string_view field) {
        if (!detail::JsonIsArray(j)) ThrowFieldError(field, "a list", j);
        // Checked before the resize, so an overlong list is refused before memory is set aside for
        // it.
        if (detail::JsonSize(j) > kMaxDataList)
            throw DataError("field '" + std::string(field) + "': more than " + std::to_string(kMaxDataList) +
                            " entries");
        v.clear();
        // Clearing first gives each element its default value, with nothing left from the old
        // list. The full size is set before the loop because a Handle element may leave its
        // address in ctx.refs; growing the vector while reading would move the elements and leave
        // those addresses dangling.
        v.resize(detail::JsonSize(j));
        for (size_t i = 0; i < detail::JsonSize(j); ++i) {
            // Errors point at the element: the third entry of "waves" is reported as "waves[2]".
            std::string element = std::string(field) + "[" + std::to_string(i) + "]";
            FieldTraits<T>::Read(detail::JsonAt(j, i), v[i], ctx, element);
        }
    }
    static void Copy(std::vector<T>& dst, const std::vector<T>& src, const CopyContext& ctx) {
        dst.resize(src.size());
        // Elements go through their own Copy rather than a plain vector assignment, so that
        // handles inside them are remapped.
        for (size_t i = 0; i < src.size(); ++i) FieldTraits<T>::Copy(dst[i], src[i], ctx);
    }
};

template <class T, size_t N>
struct FieldTraits<std::array<T, N>> {
    static void Read(const nlohmann::json& j, std::array<T, N>& v, ReadContext& ctx, std::string_view field) {
        if (!detail::JsonIsArray(j) || detail::JsonSize(j) > N)
            ThrowFieldError(field, "a list of at most " + std::to_string(N) + " entries", j);
        // A shorter list fills only the front; the remaining entries keep the values they had.
        for (size_t i = 0; i < detail::JsonSize(j); ++i)
            FieldTraits<T>::Read(detail::JsonAt(j, i), v[i], ctx,
                                 std::string(field) + "[" + std::to_string(i) + "]");
    }
    static void Copy(std::array<T, N>& dst, const std::array<T, N>& src, const CopyContext& ctx) {
        for (size_t i = 0; i < N; ++i) FieldTraits<T>::Copy(dst[i], src[i], ctx);
    }
};

/// Records with their own Bind(FieldIO&): a JSON object of their fields.
template <class T>
struct FieldTraits<T, std::enable_if_t<detail::BindableRecord<T>>> {
    static void Read(const nlohmann::json& j, T& v, ReadContext& ctx, std::string_view field) {
        if (!detail::JsonIsObject(j)) ThrowFieldError(field, "an object", j);
        FieldIO io(j, ctx);
        try {
            v.Bind(io);
        } catch (const DataError& e) {
            // Puts the record's field in front of the inner message, so a bad hp inside stats
            // reads "stats.field 'hp': ...". Deeper records add one prefix per level.
            throw DataError(std::string(field) + "." + e.what());
        }
        // Asked after Bind, when the known names have been taken; a misspelt key thus fails
        // instead of being ignored.
        auto unused = io.Unused();
        if (!unused.empty()) throw DataError(std::string(field) + ": unknown field '" + unused.front() + "'");
    }
    static void Copy(T& dst, const T& src, const CopyContext& ctx) {
        std::vector<void*> gathered;
        FieldIO g(gathered);
        // Bind is not const, hence the cast. Gather only notes addresses and writes nothing
        // through them.
        const_cast<T&>(src).Bind(g);
        // The second pass reads through the addresses from the first, so src must stay alive and
        // unmoved until dst.Bind returns.
        FieldIO a(gathered, ctx);
        dst.Bind(a);
    }
};

namespace detail {
GameObject* LoadTemplateForField(ReadContext& ctx, const std::string& path, std::string_view field);
}

/// "@Path/From/Root" names an object of the same scene or template ("@" alone: the template's root);
/// any other string is a template's resource path. For a component type the object must carry one.
template <class T>
struct FieldTraits<Handle<T>> {
    // Takes a void* so that its address can be kept in a PendingRef and called later by code that
    // does not know T; handle must really point to a Handle<T>. The result is false when target is
    // null or lacks the needed component, which callers turn into an error.
    static bool Assign(void* handle, GameObject* target) {
        auto& h = *static_cast<Handle<T>*>(handle);
        if constexpr (std::is_same_v<T, GameObject>) {
            h = Handle<GameObject>(target);
            return target != nullptr;
        } else if constexpr (std::is_same_v<T, Transform>) {
            return false;  // transforms are reached through their object
        } else {
            T* c = target ? target->GetComponent<T>() : nullptr;
            h = Handle<T>(c);
            return c != nullptr;
        }
    }
    static void Read(const nlohmann::json& j, Handle<T>& v, ReadContext& ctx, std::string_view field) {
        if (detail::JsonIsNull(j)) {
            v.reset();
            return;
        }
        if (!detail::JsonIsString(j)) ThrowFieldError(field, "a reference \"@Path\" or a template path", j);
        const std::string& s = detail::JsonString(j);
        if (!s.empty() && s[0] == '@') {
            // A context without a refs list has nobody to resolve the reference later, so it is
            // refused at once.
            if (!ctx.refs)
                throw DataError(std::string("field '") + std::string(field) +
                                "': references are not allowed here");
            // The named object may not exist yet, so the handle's address is queued and must stay
            // valid until the reference is resolved. "@Boss/Gun" is stored as the path "Boss/Gun".
            ctx.refs->push_back(PendingRef{&v, s.substr(1), std::string(field), &Assign});
            return;
        }
        GameObject* t = detail::LoadTemplateForField(ctx, s, field);
        // The handle points into the loaded template itself, not at a copy of it.
        if (!Assign(&v, t))
            throw DataError(std::string("field '") + std::string(field) + "': template '" + s +
                            "' has no component of the type this field needs");
    }
    // A handle to something inside the copied tree must point at its counterpart in the copy,
    // while one to anything else keeps its target. MapObject decides: a null result means the
    // target has no counterpart.
    static void Copy(Handle<T>& dst, const Handle<T>& src, const CopyContext& ctx) {
        T* target = src.get();
        if (!target) {
            dst.reset();
            return;
        }
        if constexpr (std::is_same_v<T, GameObject>) {
            GameObject* mapped = ctx.MapObject(target);
            dst = mapped ? Handle<GameObject>(mapped) : src;
        } else {
            const GameObject& owner = target->gameObject();
            GameObject* mapped = ctx.MapObject(&owner);
            if (!mapped) {
                dst = src;
                return;
            }
            // A component has no map of its own, so it is found by its position in the owner's
            // list: the source's component 2 maps to the copy's component 2. Both lists must
            // therefore have the same order.
            const auto& from = owner.components();
            const auto& to = mapped->components();
            for (size_t i = 0; i < from.size() && i < to.size(); ++i)
                if (from[i].get() == target) {
                    dst = Handle<T>(dynamic_cast<T*>(to[i].get()));
                    return;
                }
            // The target was not found in the part both lists share, so the handle is emptied
            // rather than left pointing at the source's component.
            dst.reset();
        }
    }
};

template <class T>
struct FieldTraits<AssetRef<T>> {
    // T supplies a static LoadAsset(name, error) that returns null on failure. The name is stored
    // next to the pointer, and a JSON null gives an empty reference.
    static void Read(const nlohmann::json& j, AssetRef<T>& v, ReadContext&, std::string_view field) {
        if (detail::JsonIsNull(j)) {
            v = AssetRef<T>();
            return;
        }
        if (!detail::JsonIsString(j)) ThrowFieldError(field, "an asset name", j);
        std::string error;
        const std::string& name = detail::JsonString(j);
        const T* asset = T::LoadAsset(name, error);
        if (!asset)
            throw DataError(std::string("field '") + std::string(field) +
                            "': " + (error.empty() ? "no asset named '" + name + "'" : error));
        v = AssetRef<T>(asset, name);
    }
    static void Copy(AssetRef<T>& dst, const AssetRef<T>& src, const CopyContext&) { dst = src; }
};

}  // namespace mc
