/*
 * Extends a shell main scene, held as JSON, with the economy's objects and writes the assets they
 * name. Small builders each return the JSON of one node or component, and larger ones nest these
 * into panels, shop slots and result screens. Objects find one another through path strings, so a
 * node's name, its place in the tree and the refs to it have to change together. The entry point
 * writes the assets first, then appends to the root objects it recognises by name.
 */
#include "support/EconomyScene.h"

namespace fortfire::testing {

using nlohmann::json;

namespace {

// In nlohmann's brace syntax a list made up only of pairs that start with a string becomes an
// object, so this gives {"ref": path}, while the component lists in the calls below become arrays.
// Scene refs are full paths from a root object, such as Game/Bank.
json Ref(const std::string& path) { return {{"ref", path}}; }

// Callers with no components pass json::array(), because an empty {} would become null instead of
// an empty list.
json Node(const std::string& name, json components, json children = json::array(), bool active = true) {
  json n = {{"name", name}, {"components", std::move(components)}, {"children", std::move(children)}};
  // An active node carries no "active" key; the key is written only to turn a node off.
  if (!active) n["active"] = false;
  return n;
}

json Rect(float width = 100, float height = 100) {
  return {{"type", "RectTransform"}, {"_anchorMin", {0.5, 0.5}}, {"_anchorMax", {0.5, 0.5}},
          {"_sizeDelta", {width, height}}};
}

json Label(const std::string& name) { return Node(name, {Rect(), {{"type", "Text"}}}); }

// `path` has to be this node's own full path: the target graphic is the UiImage on the same object
// as the Button.
json ButtonNode(const std::string& name, const std::string& path) {
  return Node(name, {Rect(), {{"type", "UiImage"}}, {{"type", "Button"}, {"_targetGraphic", Ref(path)}}});
}

// A panel of `type` whose content is its child "Content", with `fields` and content children.
json Panel(const std::string& name, const std::string& path, const std::string& type, json fields,
           json contentChildren = json::array(), json siblings = json::array()) {
  // The content ref is derived from `path`, so `path` must be where the caller really puts the
  // panel, its name included: Canvas/Shop gives Canvas/Shop/Content.
  json component = {{"type", type}, {"_content", Ref(path + "/Content")}};
  // Copied after the two base keys, so a field named "type" or "_content" would replace the value
  // set above.
  for (auto& [k, v] : fields.items()) component[k] = v;
  // Content starts inactive, and what sits below it is off until something activates it. The panel
  // object, which holds the component, is active from the start.
  json children = json::array({Node("Content", {Rect()}, std::move(contentChildren), false)});
  for (auto& s : siblings) children.push_back(s);
  return Node(name, {Rect(), component}, children);
}

// The label ends up at Content/Amount below the line, and the text refs of the result panels count
// on that.
json Line(const std::string& name, const std::string& path) {
  return Panel(name, path, "UIPanel", json::object(), {Label("Amount")});
}

// `name` is both the node's name and the last part of its path, so the result fits only directly
// under Canvas/Result. For "Win" the coin text is at
// Canvas/Result/Win/Content/Coins/Content/Amount: the first Content belongs to this panel, the
// second to the Coins line.
json ResultPanel(const std::string& name, bool win) {
  const std::string p = "Canvas/Result/" + name;
  json fields = {{"_coins", Ref(p + "/Content/Coins")}, {"_coinsText", Ref(p + "/Content/Coins/Content/Amount")},
                 {"_soft", Ref(p + "/Content/Soft")}, {"_softText", Ref(p + "/Content/Soft/Content/Amount")},
                 {"_titleTransform", Ref(p + "/Content/Title")},
                 {"_titleAnimation", {{"_duration", 0.3}, {"_ease", "OutBack"}}}};
  json content = {Node("Title", {Rect()}), Line("Coins", p + "/Content/Coins"), Line("Soft", p + "/Content/Soft")};
  // The bar's node and the fields that point into it are added together, before Panel takes its
  // copies of both. The item image lies inside the bar's own Content, so it is off for as long as
  // that Content is.
  if (win) {
    fields["_unlockBar"] = Ref(p + "/Content/Unlock");
    fields["_unlockItemImage"] = Ref(p + "/Content/Unlock/Content/Item");
    fields["_unlockItemDelay"] = 0.5;
    content.push_back(Panel("Unlock", p + "/Content/Unlock", "SmoothUIBar",
                            {{"_fillImage", Ref(p + "/Content/Unlock/Content/Fill")},
                             {"_animation", {{"_duration", 0.2}}}},
                            {Node("Fill", {Rect(), {{"type", "UiImage"}, {"_type", "Filled"}}}),
                             Node("Item", {Rect(), {{"type", "UiImage"}}})}));
  }
  return Panel(name, p, win ? "WinPanelUI" : "ResultPanelUI", fields, content);
}

json Sections(std::initializer_list<std::tuple<float, float, int>> list) {
  json out = json::array();
  for (auto [lo, hi, value] : list)
    out.push_back({{"_range", {{"_minValue", lo}, {"_maxValue", hi}}}, {"_rewardValue", value}});
  return out;
}

// The path is fixed to Canvas/Shop/Content/Slot0 and so on, so the slot has to be a child of the
// Shop panel's Content. The six bare children are the targets of the component's six refs.
json Slot(int i) {
  const std::string p = "Canvas/Shop/Content/Slot" + std::to_string(i);
  return Node("Slot" + std::to_string(i),
              {Rect(), {{"type", "ShopItemUI"}, {"_defaultLock", Ref(p + "/WinLock")}, {"_adLock", Ref(p + "/AdLock")},
                        {"_softLock", Ref(p + "/SoftLock")}, {"_equippedPanel", Ref(p + "/Equipped")},
                        {"_emptyPanel", Ref(p + "/Empty")}, {"_selectedPanel", Ref(p + "/Selected")}}},
              {Node("WinLock", json::array()), Node("AdLock", json::array()), Node("SoftLock", json::array()),
               Node("Equipped", json::array()), Node("Empty", json::array()), Node("Selected", json::array())});
}

// Shop pages and the unlocker name a skin by this file name without its extension, as in
// Skins/01_Alpha, and not by its _id.
void WriteSkin(World& world, const std::string& file, json data) {
  world.WriteAsset("Skins/" + file + ".json", data.dump());
}

}  // namespace

// `main` is edited in place and each call appends again, so call this once per scene. Installers,
// Game and Canvas must already be among its root objects: a missing one is passed over without an
// error, and refs into it then lead nowhere. The order of the roots does not matter here, because
// refs are plain strings while the scene is being built.
void AddEconomy(World& world, json& main) {
  WriteSkin(world, "01_Alpha", {{"_id", "alpha"}, {"_unlockType", "Default"}});
  WriteSkin(world, "02_Bravo", {{"_id", "bravo"}, {"_unlockType", "Default"}});
  WriteSkin(world, "03_Charlie", {{"_id", "charlie"}, {"_unlockType", "Progressive"}, {"_unlockLevels", 2}});
  WriteSkin(world, "04_Delta", {{"_id", "delta"}, {"_unlockType", "Progressive"}, {"_unlockLevels", 7}});
  WriteSkin(world, "05_Echo", {{"_id", "echo"}, {"_unlockType", "Soft"}, {"_price", 100}});
  WriteSkin(world, "06_Fox", {{"_id", "fox"}, {"_unlockType", "Ad"}});
  world.WriteAsset("config/store.json", R"({"storePageUrl": "https://store.example/fortfire"})");
  // Refs inside a template start from the template's own root, so "Label" means its direct child.
  world.WriteAsset(
      "ui/templates/RewardSection.json",
      json{{"name", "RewardSection"},
           {"components", {Rect(80, 70), {{"type", "RewardSectionUI"}, {"_rewardValueText", Ref("Label")}}}},
           {"children", {Label("Label")}}}
          .dump());

  // Only the component and child lists inside a root grow in this loop, not the list being walked,
  // so `root` stays valid.
  for (json& root : main["children"]) {
    if (root["name"] == "Installers") {
      root["components"].push_back(
          {{"type", "EconomyInstaller"}, {"_bank", Ref("Game/Bank")}, {"_menuBankDisplay", Ref("Canvas/Bank")},
           {"_rewardController", Ref("Game/Rewards")}, {"_resultUI", Ref("Canvas/Result")},
           {"_rewardRouletteUI", Ref("Canvas/Roulette")}, {"_bonusLevelSuggester", Ref("Game/BonusLevels")},
           {"_bonusLevelSuggestUI", Ref("Canvas/BonusOffer")}, {"_skinShop", Ref("Game/SkinShop")},
           {"_skinsUnlocker", Ref("Game/SkinsUnlocker")}, {"_shopButton", Ref("Canvas/ShopButton")},
           {"_settingsButton", Ref("Canvas/SettingsButton")}, {"_settingsUI", Ref("Canvas/Settings")}});
    } else if (root["name"] == "Game") {
      // In each roulette a range starts where the one before it ended, and together they cover 0
      // to 1. All six reward values differ, so a value alone tells which roulette and section it
      // came from.
      json roulettes = {
          {{"_skips", 0}, {"_sections", Sections({{0.0f, 0.3f, 2}, {0.3f, 0.7f, 3}, {0.7f, 1.0f, 5}})}},
          {{"_skips", 3}, {"_sections", Sections({{0.0f, 0.5f, 4}, {0.5f, 1.0f, 6}})}},
          {{"_skips", 5}, {"_sections", Sections({{0.0f, 1.0f, 7}})}}};
      root["children"].push_back(Node("Bank", {{{"type", "Bank"}}}));
      root["children"].push_back(Node("Rewards", {{{"type", "RewardController"}, {"_rewardRoulets", roulettes},
                                                   {"_rewardRouletteShowingDelay", 0.5},
                                                   {"_resultShowingDelay", 0.5}}}));
      root["children"].push_back(Node("BonusLevels", {{{"type", "BonusLevelSuggester"}, {"_showingDelay", 0.2}}}));
      // The second page has two skins for three slots, which leaves one slot without a skin. The
      // fox skin is on neither page.
      root["children"].push_back(Node(
          "SkinShop", {{{"type", "SkinShop"},
                        {"_pages", {{{"_items", {"Skins/01_Alpha", "Skins/02_Bravo", "Skins/03_Charlie"}}},
                                    {{"_items", {"Skins/04_Delta", "Skins/05_Echo"}}}}}}}));
      root["children"].push_back(Node(
          "SkinsUnlocker", {{{"type", "SkinsUnlocker"}, {"_unlockingSkins", {"Skins/03_Charlie", "Skins/04_Delta"}}}}));
      root["children"].push_back(
          Node("RateUs", {{{"type", "RateUsController"}, {"_showingDelay", 3.0}, {"_ui", Ref("Canvas/RateUs")}}}));
    } else if (root["name"] == "Canvas") {
      json& c = root["children"];
      c.push_back(Node("Bank", {Rect(), {{"type", "MenuBankDisplay"}, {"_coinsDisplay", Ref("Canvas/Bank/Coins")},
                                         {"_softDisplay", Ref("Canvas/Bank/Soft")}}},
                       {Panel("Coins", "Canvas/Bank/Coins", "BankDisplay",
                              {{"_currency", "Coins"}, {"_amountText", Ref("Canvas/Bank/Coins/Content/Amount")}},
                              {Label("Amount")}),
                        Panel("Soft", "Canvas/Bank/Soft", "BankDisplay",
                              {{"_currency", "Soft"}, {"_amountText", Ref("Canvas/Bank/Soft/Content/Amount")}},
                              {Label("Amount")})}));
      c.push_back(Panel("ShopButton", "Canvas/ShopButton", "ShopButton", json::object()));
      c.push_back(Panel("SettingsButton", "Canvas/SettingsButton", "SettingsButton",
                        {{"_settingsUI", Ref("Canvas/Settings")}}));
      c.push_back(Panel("Settings", "Canvas/Settings", "SettingsUI",
                        {{"_settingsButton", Ref("Canvas/SettingsButton")}}));
      // Result is a plain node and not a panel, so there is no Content between it and Win or Lose;
      // ResultPanel builds its paths on that.
      c.push_back(Node("Result", {Rect(), {{"type", "ResultUI"}, {"_winPanel", Ref("Canvas/Result/Win")},
                                           {"_losePanel", Ref("Canvas/Result/Lose")}}},
                       {ResultPanel("Win", true), ResultPanel("Lose", false)}));
      const std::string r = "Canvas/Roulette/Content";
      // The section template is an asset, so it is named by its asset path without the extension,
      // not by a ref. Sections starts with no children.
      c.push_back(Panel("Roulette", "Canvas/Roulette", "RewardRouletteUI",
                        {{"_rewardSectionTemplate", "ui/templates/RewardSection"},
                         {"_rewardSectionsParent", Ref(r + "/Sections")}, {"_slider", Ref(r + "/Slider")},
                         {"_sliderAnimation", {{"_duration", 1.0}}}, {"_getRewardButton", Ref(r + "/GetReward")},
                         {"_continueButton", Ref(r + "/Continue")}, {"_rouletteCoinsRewardText", Ref(r + "/Coins")},
                         {"_continueShowingDelay", 1.0}},
                        {Node("Sections", {Rect(400, 60)}), Node("Slider", {Rect(20, 20)}),
                         ButtonNode("GetReward", r + "/GetReward"), ButtonNode("Continue", r + "/Continue"),
                         Label("Coins")}));
      const std::string b = "Canvas/BonusOffer/Content";
      c.push_back(Panel("BonusOffer", "Canvas/BonusOffer", "BonusLevelSuggestUI",
                        {{"_winSoftText", Ref(b + "/Soft")}, {"_winCoinsText", Ref(b + "/Coins")},
                         {"_closeButton", Ref(b + "/Close")}, {"_freeButton", Ref(b + "/Free")},
                         {"_adButton", Ref(b + "/Ad")}},
                        {Label("Soft"), Label("Coins"), Node("Close", json::array()), Node("Free", json::array()),
                         Node("Ad", json::array())}));
      const std::string s = "Canvas/Shop/Content";
      // A further slot needs both a ref in _shopItemsUI and a matching Slot call among the
      // children. The four action states are children of the Action button, so their refs pass
      // through it.
      c.push_back(Panel("Shop", "Canvas/Shop", "ShopUI",
                        {{"_shopItemsUI", {Ref(s + "/Slot0"), Ref(s + "/Slot1"), Ref(s + "/Slot2")}},
                         {"_nextButton", Ref(s + "/Next")}, {"_backButton", Ref(s + "/Back")},
                         {"_buyButton", Ref(s + "/Action")}, {"_softBuyButton", Ref(s + "/Action/SoftBuy")},
                         {"_adGetButton", Ref(s + "/Action/AdGet")}, {"_selectedButton", Ref(s + "/Action/Selected")},
                         {"_selectButton", Ref(s + "/Action/Select")}},
                        {Slot(0), Slot(1), Slot(2), Panel("Next", s + "/Next", "UIPanel", json::object()),
                         Panel("Back", s + "/Back", "UIPanel", json::object()),
                         Node("Action", {Rect(), {{"type", "UiImage"}}, {{"type", "Button"}}},
                              {Node("SoftBuy", json::array()), Node("AdGet", json::array()),
                               Node("Selected", json::array()), Node("Select", json::array())})}));
      c.push_back(Panel("RateUs", "Canvas/RateUs", "RateUsUI", json::object()));
    }
  }
}

}  // namespace fortfire::testing
