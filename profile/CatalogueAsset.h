#pragma once
// Catalogues are shared data assets under data/catalogue/NAME.json, read once and then shared by
// every scene that names them. T binds its fields with FieldIO and checks itself in Validate(),
// throwing mc::DataError; every refusal names the file and the field.
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/data/DataFiles.h"
#include "engine/data/Fields.h"

namespace game {

template <class T>
class CatalogueAsset {
public:
    /// The catalogue "catalogue/NAME.json", loaded on first use; null with `error` set when refused.
    static const T* Load(std::string_view name, std::string& error) {
        std::lock_guard lock(Mutex());
        auto& cache = Cache();
        if (auto it = cache.find(name); it != cache.end()) return it->second.get();
        std::string file = "catalogue/" + std::string(name) + ".json";
        std::unique_ptr<T> record;
        try {
            record = FromJson(mc::DataFiles::ReadJson(file), file, error);
        } catch (const std::exception& e) {
            error = e.what();
            return nullptr;
        }
        if (!record) return nullptr;
        const T* out = record.get();
        cache.emplace(std::string(name), std::move(record));
        return out;
    }

    /// Reads a catalogue document; null with `error` ("FILE: field ...: why") when it is refused.
    static std::unique_ptr<T> FromJson(const nlohmann::json& doc, std::string_view file, std::string& error) {
        auto record = std::make_unique<T>();
        try {
            if (!doc.is_object()) throw mc::DataError("expected an object of catalogue fields");
            mc::ReadContext ctx;
            mc::FieldIO io(doc, ctx);
            record->Bind(io);
            auto unused = io.Unused();
            if (!unused.empty()) throw mc::DataError("unknown field '" + unused.front() + "'");
            record->Validate();
        } catch (const std::exception& e) {
            error = std::string(file) + ": " + e.what();
            return nullptr;
        }
        return record;
    }

private:
    static std::mutex& Mutex() {
        static std::mutex m;
        return m;
    }
    static std::map<std::string, std::unique_ptr<T>, std::less<>>& Cache() {
        static std::map<std::string, std::unique_ptr<T>, std::less<>> cache;
        return cache;
    }
};

}  // namespace game
