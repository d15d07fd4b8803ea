/*
 * Supplies entry and asset types for configuration tests, together with the type descriptions that
 * let the engine build and fill them. Entries implement IConfig and report their id; assets derive
 * from Config of an entry type and either use its own list or override GetList with entries held
 * in memory. Some entries have a described sub-type to be swapped in, and some have a second base,
 * so that pointer handling is tested too. Describe must run before the types are looked up.
 */
#pragma once

#include "engine/core/TypeBuilder.h"
#include "game/data/Config.h"
#include "game/data/ConfigTypes.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace TestConfig {

/// Entries without sub-types.
class PlainItem : public GameConfig::IConfig {
public:
    std::int32_t Id = 0;
    float Weight = 0;
    std::int32_t id() const override { return Id; }
};

/// Entries with a described sub-type, which Init puts in their place.
class ShopItem : public GameConfig::IConfig {
public:
    std::int32_t Id = 0;
    std::int32_t Price = 0;
    std::string Name;
    std::int32_t id() const override { return Id; }
};

class ShopItemOverride : public ShopItem {
public:
    // Exists only on the sub-type and starts as true, so a test can tell that a replacement entry
    // was really built.
    bool Discounted = true;
};

/// An entry of another kind, for assets whose list mixes types.
class OtherItem : public GameConfig::IConfig {
public:
    std::int32_t id() const override { return 99; }
};

/// A base that comes before IConfig, so an entry's IConfig part is not at its own address.
struct Stamp {
    virtual ~Stamp() = default;
    // Takes up space ahead of the IConfig part, so a pointer converted without the proper offset
    // would not find the expected value here.
    std::uint64_t Mark = 0x5A5A5A5A5A5A5A5Aull;
};

/// Entries with a second base; the first has a described sub-type, the second none.
class StampedItem : public Stamp, public GameConfig::IConfig {
public:
    std::int32_t Id = 0;
    std::int32_t Value = 0;
    std::int32_t id() const override { return Id; }
};
class StampedItemOverride : public StampedItem {
public:
    bool Replaced = true;
};
class StampedPlainItem : public Stamp, public GameConfig::IConfig {
public:
    std::int32_t Id = 0;
    std::int32_t Value = 0;
    std::int32_t id() const override { return Id; }
};

class ShopConfig : public GameConfig::Config<ShopItem> {};
class StampedConfig : public GameConfig::Config<StampedItem> {};
class StampedPlainConfig : public GameConfig::Config<StampedPlainItem> {};

/// Stamped entries kept in memory, so Init alone makes their replacements.
class MemoryStampedConfig : public GameConfig::Config<StampedItem> {
public:
    std::vector<std::unique_ptr<GameConfig::IConfig>> Items;

    void Add(std::int32_t id, std::int32_t value) {
        auto item = std::make_unique<StampedItem>();
        item->Id = id;
        item->Value = value;
        // Moving into a unique_ptr to IConfig shifts the stored address past the Stamp part.
        // Getting back to StampedItem therefore takes a real cast; treating the address as the
        // item's own would read the wrong fields.
        Items.push_back(std::move(item));
    }
    // Builds a fresh list on each call, in the order of adding. The pointers don't own anything:
    // they last only as long as the entries in Items.
    std::vector<GameConfig::IConfig*> GetList() override {
        std::vector<GameConfig::IConfig*> list;
        for (auto& item : Items) list.push_back(item.get());
        return list;
    }
};
// These assets have the same empty body and entry type; being separate classes lets each be
// registered, and so looked up, under its own name.
class PlainConfig : public GameConfig::Config<PlainItem> {};
class BrokenConfig : public GameConfig::Config<PlainItem> {};
class UnknownFieldConfig : public GameConfig::Config<PlainItem> {};
class TwiceConfig : public GameConfig::Config<PlainItem> {};
class MissingConfig : public GameConfig::Config<PlainItem> {};

/// An asset that keeps its own entries, as a concrete asset class may.
class MemoryConfig : public GameConfig::Config<PlainItem> {
public:
    std::vector<std::unique_ptr<GameConfig::IConfig>> Items;

    PlainItem& Add(std::int32_t id, float weight = 0) {
        auto item = std::make_unique<PlainItem>();
        item->Id = id;
        item->Weight = weight;
        // Taken before the move, which empties item. The entry stays at its heap address, so the
        // returned reference remains good even when Items grows and moves its pointers.
        PlainItem& added = *item;
        Items.push_back(std::move(item));
        return added;
    }
    std::vector<GameConfig::IConfig*> GetList() override {
        std::vector<GameConfig::IConfig*> list;
        for (auto& item : Items) list.push_back(item.get());
        return list;
    }
};

// Registers the shared configuration types first, because the descriptions below name IConfig and
// Config<> as bases without describing them here.
inline void Describe() {
    GameConfig::RegisterConfigTypes();
    using namespace Engine;
    // The described name is the string, "id", and not the C++ member name Id.
    RegisterType<PlainItem>("PlainItem").Base<GameConfig::IConfig>().Field("id", &PlainItem::Id).Field(
        "Weight", &PlainItem::Weight);
    RegisterType<ShopItem>("ShopItem")
        .Base<GameConfig::IConfig>()
        .Field("id", &ShopItem::Id)
        .Field("Price", &ShopItem::Price)
        .Field("Name", &ShopItem::Name);
    // Naming ShopItem as the base is what marks this as its sub-type; the inherited fields are not
    // listed again.
    RegisterType<ShopItemOverride>("ShopItemOverride").Base<ShopItem>().Field("Discounted", &ShopItemOverride::Discounted);
    RegisterType<OtherItem>("OtherItem").Base<GameConfig::IConfig>();
    // Only IConfig is given as a base. Stamp and its Mark stay out of the description, so code
    // that works through described fields doesn't see them.
    RegisterType<StampedItem>("StampedItem")
        .Base<GameConfig::IConfig>()
        .Field("id", &StampedItem::Id)
        .Field("Value", &StampedItem::Value);
    RegisterType<StampedItemOverride>("StampedItemOverride")
        .Base<StampedItem>()
        .Field("Replaced", &StampedItemOverride::Replaced);
    RegisterType<StampedPlainItem>("StampedPlainItem")
        .Base<GameConfig::IConfig>()
        .Field("id", &StampedPlainItem::Id)
        .Field("Value", &StampedPlainItem::Value);
    // The assets are described under the common Config<>, not under the Config of their entry
    // type, so code that handles assets can reach them through one base.
    RegisterType<StampedConfig>("StampedConfig").Base<GameConfig::Config<>>();
    RegisterType<StampedPlainConfig>("StampedPlainConfig").Base<GameConfig::Config<>>();
    RegisterType<MemoryStampedConfig>("MemoryStampedConfig").Base<GameConfig::Config<>>();
    RegisterType<ShopConfig>("ShopConfig").Base<GameConfig::Config<>>();
    RegisterType<PlainConfig>("PlainConfig").Base<GameConfig::Config<>>();
    RegisterType<BrokenConfig>("BrokenConfig").Base<GameConfig::Config<>>();
    RegisterType<UnknownFieldConfig>("UnknownFieldConfig").Base<GameConfig::Config<>>();
    RegisterType<TwiceConfig>("TwiceConfig").Base<GameConfig::Config<>>();
    RegisterType<MissingConfig>("MissingConfig").Base<GameConfig::Config<>>();
    RegisterType<MemoryConfig>("MemoryConfig").Base<GameConfig::Config<>>();
}

}  // namespace TestConfig
