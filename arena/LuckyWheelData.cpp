/*
 * Holds the lucky wheel's catalogue and the player's wheel progress. The catalogue is bound from
 * data and checked by Validate, while progress lives in Prefs behind static getters and setters,
 * each setter saving at once. Getters that return numbers repair or mask bad stored values.
 * NormalItemPosition converts the wheel's layout to and from the JSON text that is stored as one
 * string.
 */
#include "arena/LuckyWheelData.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "arena/ArenaTypes.h"
#include "engine/core/Log.h"
#include "engine/data/Fields.h"
#include "profile/CatalogueAsset.h"
#include "profile/Prefs.h"

namespace NewMode {
namespace {

using game::Prefs;

// NameOf indexes this by enum value, and the names also end the stored spin-time keys, so order
// and spelling must both stay.
constexpr std::array<std::string_view, 13> kSpecialNames = {MC_ARENA_WHEEL_SPECIAL_NAMES};
// The 17 rewards plus EndValue, which Validate never lets into the catalogue.
constexpr std::array<std::string_view, 18> kNormalNames = {MC_ARENA_WHEEL_NORMAL_NAMES};

constexpr std::string_view kFirstSpin = "isFirstSpin";
constexpr std::string_view kCurrentSpecial = "currentSpecialItem";
constexpr std::string_view kSpinTime = "currentSpecialItemSpinTime";
constexpr std::string_view kNormalPos = "normalItemPos";
constexpr std::string_view kFreeSpin = "freeSpin";

}  // namespace

void LuckyWheelData::SpecialItemInfo::Bind(mc::FieldIO& io) {
    io.Enum("name", name, {MC_ARENA_WHEEL_SPECIAL_NAMES});
    io("refreshRatio", refreshRatio);
    io("originSpinTime", originSpinTime);
    io("sprite", sprite);
}

void LuckyWheelData::NormalItemInfo::Bind(mc::FieldIO& io) {
    io.Enum("name", name, {MC_ARENA_WHEEL_NORMAL_NAMES});
    io("sprite", sprite);
}

void LuckyWheelData::Bind(mc::FieldIO& io) {
    io("moneyPerSpin", moneyPerSpin);
    io("moneyPerRefresh", moneyPerRefresh);
    io("specialItemInfo", specialItemInfo);
    io("normalItemInfo", normalItemInfo);
}

// Sizes are checked first; then entry i must carry enum value i, which rules out gaps and
// duplicates and lets an enum value serve as an index.
void LuckyWheelData::Validate() const {
    if (specialItemInfo.size() != kSpecialItemCount)
        throw mc::DataError("field 'specialItemInfo': needs one entry for each of the 13 special guns");
    if (normalItemInfo.size() != kNormalItemCount)
        throw mc::DataError("field 'normalItemInfo': needs one entry for each of the 17 normal rewards");
    for (size_t i = 0; i < specialItemInfo.size(); ++i) {
        const auto& s = specialItemInfo[i];
        std::string field = "field 'specialItemInfo[" + std::to_string(i) + "]";
        if (static_cast<size_t>(s.name) != i) throw mc::DataError(field + ".name': out of enumeration order");
        // Written as a negation so that NaN is refused too.
        if (!(s.refreshRatio >= 0)) throw mc::DataError(field + ".refreshRatio': must be 0 or more");
        if (s.originSpinTime < 1) throw mc::DataError(field + ".originSpinTime': must be 1 or more");
    }
    for (size_t i = 0; i < normalItemInfo.size(); ++i)
        if (static_cast<size_t>(normalItemInfo[i].name) != i)
            throw mc::DataError("field 'normalItemInfo[" + std::to_string(i) +
                                "].name': out of enumeration order");
}

const LuckyWheelData* LuckyWheelData::LoadAsset(std::string_view name, std::string& error) {
    return game::CatalogueAsset<LuckyWheelData>::Load(name, error);
}

std::string_view LuckyWheelData::NameOf(SpecialItems item) {
    return kSpecialNames[static_cast<size_t>(item)];
}
std::string_view LuckyWheelData::NameOf(NormalItem item) {
    return kNormalNames[static_cast<size_t>(item)];
}

// Only the key's presence matters, so the 0 stored by SetFirstSpin ends the first-spin state.
bool LuckyWheelData::isFirstSpin() {
    return !Prefs::HasKey(kFirstSpin);
}

void LuckyWheelData::SetFirstSpin() {
    Prefs::SetInt(kFirstSpin, 0);
    Prefs::Save();
}

LuckyWheelData::SpecialItems LuckyWheelData::GetCurrentSpecialItem() {
    int v = Prefs::GetInt(kCurrentSpecial, 0);
    if (v < 0 || v >= kSpecialItemCount) {
        mc::Log::Warning("arena: stored 'currentSpecialItem' = " + std::to_string(v) +
                         " names no special item; reset to the first");
        // Writing the repaired value back keeps the warning from returning on every read.
        SetCurrentSpecialItem(SpecialItems::Blackout);
        return SpecialItems::Blackout;
    }
    return static_cast<SpecialItems>(v);
}

void LuckyWheelData::SetCurrentSpecialItem(SpecialItems item) {
    Prefs::SetInt(kCurrentSpecial, static_cast<int>(item));
    Prefs::Save();
}

// Each gun has its own key, such as currentSpecialItemSpinTimeBlackout. A stored 0 is valid and
// returned as it is; the origin value stands in only when the key is absent or negative.
int LuckyWheelData::GetCurrentSpecialItemSpinTime(SpecialItems item, int originSpinTime) {
    std::string key = std::string(kSpinTime) + std::string(NameOf(item));
    int v = Prefs::GetInt(key, originSpinTime);
    if (v < 0) {
        mc::Log::Warning("arena: stored '" + key + "' is negative; reset");
        // Deleting the key, rather than storing the default, lets later reads follow the origin
        // value passed in.
        Prefs::DeleteKey(key);
        Prefs::Save();
        return originSpinTime;
    }
    return v;
}

void LuckyWheelData::SetCurrentSpecialItemSpinTime(SpecialItems item, int n) {
    Prefs::SetInt(std::string(kSpinTime) + std::string(NameOf(item)), n);
    Prefs::Save();
}

std::string LuckyWheelData::GetCurrentNormalItem() {
    return Prefs::GetString(kNormalPos, "");
}

void LuckyWheelData::SetCurrentNormalItemPos(std::string_view json) {
    Prefs::SetString(kNormalPos, json);
    Prefs::Save();
}

int LuckyWheelData::GetFreeSpin() {
    return std::max(Prefs::GetInt(kFreeSpin, 0), 0);
}

// Adds to the masked count, so a stored -3 plus 2 gives 2. A negative v may store a value below
// zero, which GetFreeSpin reads as 0.
void LuckyWheelData::AddFreeSpin(int v) {
    Prefs::SetInt(kFreeSpin, Prefs::SaturatingAdd(GetFreeSpin(), v));
    Prefs::Save();
}

std::string NormalItemPosition::ToJson() const {
    nlohmann::json doc = {{"listNormalItem", listNormalItem}};
    return doc.dump();
}

// All or nothing: listNormalItem changes only once the whole text has passed.
bool NormalItemPosition::FromJson(std::string_view json) {
    // Malformed text gives a discarded value instead of an exception, and the is_object test
    // refuses it.
    nlohmann::json doc = nlohmann::json::parse(json, nullptr, /*allow_exceptions=*/false);
    if (!doc.is_object()) return false;
    auto it = doc.find("listNormalItem");
    if (it == doc.end() || !it->is_array()) return false;
    std::vector<int> list;
    for (const auto& v : *it) {
        if (!v.is_number_integer()) return false;
        // Checked at full width before narrowing, or 4294967296 could turn into a valid 0.
        long long n = v.get<long long>();
        if (n < 0 || n >= LuckyWheelData::kNormalItemCount) return false;
        list.push_back(static_cast<int>(n));
    }
    NormalItemPosition candidate{list};
    if (!candidate.Valid()) return false;
    listNormalItem = std::move(list);
    return true;
}

bool NormalItemPosition::Valid() const {
    if (listNormalItem.size() != kSlots) return false;
    // Sorting a copy keeps the slot order intact while bringing duplicates together and the
    // extremes to the ends.
    std::vector<int> sorted = listNormalItem;
    std::sort(sorted.begin(), sorted.end());
    if (std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end()) return false;
    int skull = static_cast<int>(LuckyWheelData::NormalItem::Skull);
    // Exactly one Skull is required. This count also fails on an empty list before front() or
    // back() is reached.
    return std::count(sorted.begin(), sorted.end(), skull) == 1 && sorted.front() >= 0 &&
           sorted.back() < LuckyWheelData::kNormalItemCount;
}

}  // namespace NewMode
