// The shared pattern of the asset caches: weak handles by asset id, so that an
// asset lives exactly as long as its users hold it, and a load that reads the
// asset's file through the locator.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "core/fs/fs.h"
#include "engine/asset_id.h"
#include "engine/asset_locator.h"

namespace kx::engine {

// Every engine asset with a 136-byte header starts with it; nothing reads it.
constexpr u32 kAssetHeaderSize = 136;

template <typename T>
class IdCache {
public:
    // Makes the object for an id from its open file (positioned after the header
    // when there is one); null on failure.
    using Loader = std::function<T*(const AssetID& id, fs::File& file, s32 extra)>;

    IdCache(AssetType type, bool hasHeader) : type_(type), hasHeader_(hasHeader) {}

    std::shared_ptr<T> find(const AssetID& id) {
        const auto it = entries_.find(id);
        return it != entries_.end() ? it->second.lock() : nullptr;
    }

    // Nothing when the file cannot be opened, unless useDefault: then the
    // default asset ("default" in "default"), without a further fallback.
    std::shared_ptr<T> get(const AssetID& id, bool useDefault, s32 extra, const Loader& loader) {
        if (auto live = find(id)) {
            return live;
        }
        const AssetLocator* locator = AssetLocator::getInstance();
        std::shared_ptr<fs::File> file =
            locator != nullptr ? locator->open(id, type_) : std::shared_ptr<fs::File>();
        if (!file) {
            if (useDefault) {
                return get(AssetID("default", "default"), false, 0, loader);
            }
            return nullptr;
        }
        return load(id, *file, extra, loader);
    }

    std::shared_ptr<T> load(const AssetID& id, fs::File& file, s32 extra, const Loader& loader) {
        if (hasHeader_) {
            u8 header[kAssetHeaderSize];
            if (file.read(header, kAssetHeaderSize) != kAssetHeaderSize) {
                return nullptr;
            }
        }
        return adopt(id, loader(id, file, extra), true);
    }

    // Wraps a new object in a handle that forgets its entry when it goes, and
    // enters it under key (over an existing entry only when replace is set).
    std::shared_ptr<T> adopt(const AssetID& key, T* object, bool replace) {
        if (object == nullptr) {
            return nullptr;
        }
        std::shared_ptr<T> handle(object, [this](T* p) { onRelease(p); });
        if (replace) {
            entries_.insert_or_assign(key, handle);
        } else {
            entries_.emplace(key, handle);
        }
        return handle;
    }

    template <typename F>
    void forEachLive(const F& f) const {
        for (const auto& [key, weak] : entries_) {
            if (auto live = weak.lock()) {
                f(*live);
            }
        }
    }

    void onRelease(T* object) {
        const AssetID id = object->getAssetID();
        if (id.isValid()) {
            entries_.erase(id);
        }
        delete object;
    }

    bool contains(const AssetID& id) const { return entries_.count(id) != 0; }
    size_t size() const { return entries_.size(); }

private:
    AssetType type_;
    bool hasHeader_;
    std::map<AssetID, std::weak_ptr<T>> entries_;
};

// The new object when its read succeeds on arg; otherwise null, the object
// deleted.
template <typename T, typename Arg>
T* readOrNull(T* object, bool (T::*read)(Arg&), Arg& arg) {
    std::unique_ptr<T> owned(object);
    return (owned.get()->*read)(arg) ? owned.release() : nullptr;
}

// The process-wide cache of a kind: made on first use and never destroyed, so
// that an asset released during shutdown still finds its cache.
template <typename T>
IdCache<T>& processCache(AssetType type, bool hasHeader) {
    static IdCache<T>* cache = new IdCache<T>(type, hasHeader);
    return *cache;
}

}  // namespace kx::engine
