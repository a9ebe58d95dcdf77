#!/usr/bin/env python3
"""Puts the economy's objects and screens into the main scene (assets/scenes/Main.json): the
bank read-outs, shop and settings buttons, the result panels with the reward roulette, the
bonus-level offer, the skin shop with its turntable stage, the settings panel and the
rate-us request. Objects it placed before are replaced, everything else is left alone:
    python3 tools/ui/place_economy_screens.py"""
import argparse
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
MAIN = os.path.join(ROOT, "scenes", "Main.json")
BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"

INK = "#1f2a36"
CARD = "#fdf6e3"
GREEN = "#2ecc71"
ORANGE = "#f39c12"
BLUE = "#3a7bd5"
DIM = [0.04, 0.06, 0.1, 0.72]


def ref(path):
    return {"ref": path}


def rt(amin=(0.5, 0.5), amax=None, pos=(0, 0), size=(100, 100), pivot=(0.5, 0.5)):
    return {"type": "RectTransform", "_anchorMin": list(amin), "_anchorMax": list(amax or amin),
            "_pivot": list(pivot), "_anchoredPosition": list(pos), "_sizeDelta": list(size)}


def stretch(inset=0):
    return rt((0, 0), (1, 1), (0, 0), (-2 * inset, -2 * inset))


def image(color, sprite=None, raycast=False, **extra):
    c = {"type": "UiImage", "_color": color, "_raycastTarget": raycast}
    if sprite:
        c["_sprite"] = sprite
    c.update(extra)
    return c


def text(s, size, color="#ffffff", align="MiddleCenter", bold=True):
    c = {"type": "Text", "_text": s, "_fontSize": size, "_alignment": align, "_color": color,
         "_raycastTarget": False}
    if bold:
        c["_font"] = BOLD
    return c


def node(name, components, children=(), active=True):
    n = {"name": name, "components": list(components)}
    if children:
        n["children"] = list(children)
    if not active:
        n["active"] = False
    return n


def button(path, calls=()):
    return {"type": "Button", "_targetGraphic": ref(path),
            "_onClick": [{"_target": ref(t), "_handler": h} for t, h in calls]}


def label(name, s, size, color="#ffffff", rect=None, align="MiddleCenter", bold=True):
    return node(name, [rect or stretch(), text(s, size, color, align, bold)])


def icon(name, sprite, pos, size, amin=(0.5, 0.5)):
    return node(name, [rt(amin, None, pos, (size, size)), image("#ffffff", sprite)])


def pop(path, duration=0.3, start=0.6):
    """A show animation: the object grows from `start` to full size with an overshoot."""
    return {"type": "ScaleAnimation", "_scalingTransform": ref(path), "_originScale": [start] * 3,
            "_targetScale": [1, 1, 1], "_properties": {"_duration": duration, "_ease": "OutBack"}}


def shrink(path, duration=0.18):
    return {"type": "ScaleAnimation", "_scalingTransform": ref(path), "_originScale": [1, 1, 1],
            "_targetScale": [0.01, 0.01, 0.01], "_properties": {"_duration": duration, "_ease": "InBack"}}


def big_button(path, name, caption, color, rect, calls, icon_sprite=None, size=40):
    children = []
    if icon_sprite:
        children.append(icon("Icon", icon_sprite, (-rect["_sizeDelta"][0] / 2 + 46, 0), 52, (0.5, 0.5)))
        children.append(label("Label", caption, size, rect=rt((0, 0), (1, 1), (24, 0), (-48, 0))))
    else:
        children.append(label("Label", caption, size))
    shadow = node("Shadow", [rt((0, 0), (1, 1), (0, -6), (0, 0)), image("#00000055", "ui/Pill")])
    face = node("Face", [stretch(), image(color, "ui/Pill", True), button(path + "/Face", calls)], children)
    return node(name, [rect], [shadow, face])


# --- the menu's read-outs and buttons ---------------------------------------------------------

def bank_pill(name, currency, sprite, y):
    base = "Canvas/Bank/" + name
    return node(name, [rt((1, 1), None, (-118, y), (196, 58)),
                       {"type": "BankDisplay", "_content": ref(base + "/Content"), "_currency": currency,
                        "_amountText": ref(base + "/Content/Amount"),
                        "_showAnimation": ref(base + "/Animations"), "_hideAnimation": ref(base + "/Animations/Hide")}],
                [node("Content", [stretch(), image("#1f2a36cc", "ui/Pill")],
                      [icon("Icon", sprite, (-70, 0), 54),
                       label("Amount", "0", 30, rect=rt((0, 0), (1, 1), (22, 0), (-56, 0)))]),
                 node("Animations", [pop(base + "/Content", 0.25, 0.8)],
                      [node("Hide", [shrink(base + "/Content")])])])


def menu_objects():
    shop = "Canvas/ShopButton"
    settings = "Canvas/SettingsButton"
    return [
        node("Bank", [stretch(), {"type": "MenuBankDisplay", "_coinsDisplay": ref("Canvas/Bank/Coins"),
                                   "_softDisplay": ref("Canvas/Bank/Soft")}],
             [bank_pill("Coins", "Coins", "ui/Coin", -228), bank_pill("Soft", "Soft", "ui/Gem", -294)]),
        node("ShopButton", [rt((0, 0), None, (82, 340), (112, 112)),
                            {"type": "ShopButton", "_content": ref(shop + "/Content")}],
             [node("Content", [stretch()],
                   [node("Shadow", [rt((0, 0), (1, 1), (0, -6), (0, 0)), image("#00000055", "ui/Circle")]),
                    node("Face", [stretch(), image("#8e44ad", "ui/Circle", True),
                                  button(shop + "/Content/Face", [(shop, "OnOpenButton")])],
                         [icon("Icon", "ui/Shop", (0, 8), 62),
                          label("Label", "SKINS", 20, rect=rt((0, 0), (1, 0), (0, 22), (0, 30)))])])]),
        node("SettingsButton", [rt((0, 1), None, (62, -62), (84, 84)),
                                {"type": "SettingsButton", "_content": ref(settings + "/Content"),
                                 "_settingsUI": ref("Canvas/Settings")}],
             [node("Content", [stretch(), image("#34495e", "ui/Circle", True),
                               button(settings + "/Content", [(settings, "OnClick")])],
                   [icon("Icon", "ui/Gear", (0, 0), 54)], active=False)]),
    ]


# --- result panels and the roulette -----------------------------------------------------------

def reward_line(base, name, sprite, y):
    return node(name, [rt((0.5, 0.5), None, (0, y), (300, 76)),
                       {"type": "UIPanel", "_content": ref(base + "/" + name + "/Content")}],
                [node("Content", [stretch(), image("#00000030", "ui/Pill")],
                      [icon("Icon", sprite, (-96, 0), 62),
                       label("Amount", "+0", 44, rect=rt((0, 0), (1, 1), (36, 0), (-72, 0)))], active=False)])


def result_panel(kind, title, colour):
    base = "Canvas/Result/" + kind
    content = base + "/Content"
    card = content + "/Card"
    comps = [stretch(), {"type": "WinPanelUI" if kind == "Win" else "ResultPanelUI",
                         "_content": ref(content), "_showAnimation": ref(base + "/Show"),
                         "_titleTransform": ref(card + "/Title"),
                         "_titleAnimation": {"_duration": 0.45, "_ease": "OutBack", "_easeOvershoot": 2.2},
                         "_coins": ref(card + "/Coins"), "_coinsText": ref(card + "/Coins/Content/Amount"),
                         "_soft": ref(card + "/Soft"), "_softText": ref(card + "/Soft/Content/Amount")}]
    card_children = [
        node("Ribbon", [rt((0.5, 1), None, (0, -4), (430, 104)), image(colour, "ui/Tab")]),
        node("Title", [rt((0.5, 1), None, (0, -4), (430, 104))],
             [label("Text", title, 58),
              icon("StarLeft", "ui/Star", (-178, 6), 56), icon("StarRight", "ui/Star", (178, 6), 56)]),
        label("Caption", "REWARD", 24, "#7f8c8d", rt((0.5, 1), None, (0, -128), (300, 34))),
        reward_line(card, "Coins", "ui/Coin", 40 if kind == "Win" else 20),
        reward_line(card, "Soft", "ui/Gem", -44 if kind == "Win" else -64),
    ]
    if kind == "Win":
        comps[1].update({"_unlockBar": ref(card + "/Unlock"), "_unlockItemImage": ref(card + "/Unlock/Content/Item"),
                         "_unlockItemShadowImage": ref(card + "/Unlock/Content/ItemShadow"),
                         "_unlockItemDelay": 0.6})
        unlock = card + "/Unlock"
        card_children.append(node("Unlock", [rt((0.5, 0), None, (-20, 64), (330, 40)),
                                              {"type": "SmoothUIBar", "_content": ref(unlock + "/Content"),
                                               "_fillImage": ref(unlock + "/Content/Fill"),
                                               "_animation": {"_duration": 0.8, "_ease": "OutCubic"}}],
                                  [node("Content", [stretch(), image("#2c3e5040", "ui/Pill")],
                                        [node("Fill", [stretch(4), image("#f1c40f", "ui/Pill", _type="Filled",
                                                                         _fillMethod="Horizontal", _fillAmount=0)]),
                                         label("Caption", "NEW SKIN", 20, INK),
                                         node("ItemShadow", [rt((1, 0.5), None, (44, -4), (78, 78)),
                                                             image("#00000066")]),
                                         node("Item", [rt((1, 0.5), None, (40, 0), (78, 78)), image("#ffffff")])],
                                        active=False)]))
    card_node = node("Card", [rt((0.5, 0.5), None, (0, 170), (460, 420)), image(CARD, "ui/Card")],
                     card_children)
    return node(kind, comps,
                [node("Content", [stretch(), image(DIM, raycast=True)], [card_node], active=False),
                 node("Show", [pop(card, 0.35, 0.7)])])


def section_template():
    return {"name": "RewardSection",
            "components": [rt((0, 0), (0, 1), (0, 0), (80, 0)),
                           {"type": "RewardSectionUI", "_image": ref("Face"), "_rewardValueText": ref("Face/Label")}],
            "children": [node("Face", [stretch(2), image("#ffffff", "ui/RoundRect")],
                              [node("Label", [stretch(), text("x2", 30, "#ffffff")])])]}


def roulette_sections(values, colours):
    out, n = [], len(values)
    for i, (v, c) in enumerate(zip(values, colours)):
        out.append({"_color": c, "_range": {"_minValue": round(i / n, 4), "_maxValue": round((i + 1) / n, 4)},
                    "_rewardValue": v})
    return out


def roulette():
    base = "Canvas/Roulette"
    content = base + "/Content"
    card = content + "/Card"
    rows = node("Sections", [rt((0.5, 0.5), None, (0, 82), (440, 78)), image("#2c3e50", "ui/Pill")])
    slider = node("Slider", [rt((0.5, 0.5), None, (0, 26), (44, 44))],
                  [node("Arrow", [stretch(), image(INK, "ui/Arrow")])])
    return node("Roulette", [stretch(), {"type": "RewardRouletteUI", "_content": ref(content),
                                           "_showAnimation": ref(base + "/Show"),
                                           "_rewardSectionTemplate": "ui/templates/RewardSection",
                                           "_rewardSectionsParent": ref(card + "/Sections"),
                                           "_slider": ref(card + "/Slider"), "_sliderType": "Moving",
                                           "_sliderAnimation": {"_duration": 1.1, "_ease": "InOutSine"},
                                           "_getRewardButton": ref(card + "/GetReward/Face"),
                                           "_continueButton": ref(card + "/Continue"),
                                           "_rouletteCoinsRewardText": ref(card + "/Reward/Amount"),
                                           "_rewardTextPrefix": "+", "_continueShowingDelay": 2.0}],
                [node("Content", [stretch()],
                      [node("Card", [rt((0.5, 0), None, (0, 240), (480, 360)), image(CARD, "ui/Card")],
                            [label("Caption", "MULTIPLY YOUR REWARD", 24, "#7f8c8d",
                                   rt((0.5, 1), None, (0, -30), (440, 34))),
                             slider, rows,
                             node("Reward", [rt((0.5, 0.5), None, (0, -22), (300, 56))],
                                  [icon("Icon", "ui/Coin", (-110, 0), 50),
                                   label("Amount", "+0", 40, INK, rt((0, 0), (1, 1), (30, 0), (-60, 0)))]),
                             big_button(card + "/GetReward", "GetReward", "CLAIM", GREEN,
                                        rt((0.5, 0), None, (0, 76), (320, 88)), [], "ui/AdBadge", 40),
                             node("Continue", [rt((0.5, 0), None, (0, 10), (260, 40)),
                                               image([0, 0, 0, 0], raycast=True), button(card + "/Continue")],
                                  [label("Label", "No, thanks", 26, "#7f8c8d", bold=False)])])],
                      active=False),
                 node("Show", [pop(content + "/Card", 0.35, 0.7)])])


def bonus_offer():
    base = "Canvas/BonusOffer"
    content = base + "/Content"
    card = content + "/Card"
    suggester = "Game/BonusLevels"
    return node("BonusOffer", [stretch(), {"type": "BonusLevelSuggestUI", "_content": ref(content),
                                             "_showAnimation": ref(base + "/Show"),
                                             "_winSoftText": ref(card + "/Soft/Amount"),
                                             "_winCoinsText": ref(card + "/Coins/Amount"),
                                             "_closeButton": ref(card + "/Close"),
                                             "_freeButton": ref(card + "/Free"), "_adButton": ref(card + "/Ad")}],
                [node("Content", [stretch(), image(DIM, raycast=True)],
                      [node("Card", [rt((0.5, 0.5), None, (0, 20), (470, 560)), image(CARD, "ui/Card")],
                            [node("Ribbon", [rt((0.5, 1), None, (0, -4), (440, 100)), image("#c0392b", "ui/Tab")],
                                  [label("Title", "BONUS LEVEL!", 50)]),
                             label("Caption", "Defeat the boss for a big reward", 24, "#566573",
                                   rt((0.5, 1), None, (0, -140), (420, 40)), bold=False),
                             node("Coins", [rt((0.5, 0.5), None, (0, 80), (320, 72)), image("#00000030", "ui/RoundRect")],
                                  [icon("Icon", "ui/Coin", (-110, 0), 58),
                                   label("Amount", "Get 0", 38, INK, rt((0, 0), (1, 1), (30, 0), (-60, 0)))]),
                             node("Soft", [rt((0.5, 0.5), None, (0, -4), (320, 72)), image("#00000030", "ui/RoundRect")],
                                  [icon("Icon", "ui/Gem", (-110, 0), 58),
                                   label("Amount", "Get 0", 38, INK, rt((0, 0), (1, 1), (30, 0), (-60, 0)))]),
                             big_button(card + "/Free", "Free", "PLAY FREE", ORANGE,
                                        rt((0.5, 0), None, (0, 112), (340, 96)), [(base, "OnGetButon")]),
                             big_button(card + "/Ad", "Ad", "PLAY", GREEN,
                                        rt((0.5, 0), None, (0, 112), (340, 96)), [(base, "OnGetButon")],
                                        "ui/AdBadge", 44),
                             node("Close", [rt((0.5, 0), None, (0, 36), (260, 46)),
                                            image([0, 0, 0, 0], raycast=True),
                                            button(card + "/Close", [(base, "OnCloseButton")])],
                                  [label("Label", "No, thanks", 26, "#7f8c8d", bold=False)])])],
                      active=False),
                 node("Show", [pop(content + "/Card", 0.35, 0.7)])])


# --- the shop ---------------------------------------------------------------------------------

def shop_slot(i, x, y):
    base = "Canvas/Shop/Content/Panel/Slots/Slot%d" % i
    return node("Slot%d" % i, [rt((0.5, 0.5), None, (x, y), (132, 132)),
                               {"type": "ShopItemUI", "_itemIconImage": ref(base + "/Icon"),
                                "_defaultLock": ref(base + "/WinLock"), "_adLock": ref(base + "/AdLock"),
                                "_softLock": ref(base + "/SoftLock"), "_softPriceText": ref(base + "/SoftLock/Price"),
                                "_equippedPanel": ref(base + "/Equipped"), "_emptyPanel": ref(base + "/Empty"),
                                "_selectedPanel": ref(base + "/Selected")}],
                [node("Empty", [stretch(), image("#ecf0f1", "ui/RoundRect")]),
                 node("Selected", [stretch(), image("#f9e79f", "ui/RoundRect")], active=False),
                 node("Equipped", [stretch(), image("#abebc6", "ui/RoundRect")],
                      [node("Check", [rt((1, 1), None, (-18, -18), (34, 34)), image("#27ae60", "ui/Check")])],
                      active=False),
                 node("Icon", [stretch(14), image("#ffffff", raycast=True), button(base + "/Icon", [(base, "OnClick")])]),
                 node("WinLock", [rt((0.5, 0), None, (0, 20), (116, 34)), image("#2c3e50dd", "ui/RoundRect")],
                      [icon("Star", "ui/Star", (-38, 0), 28), label("Caption", "WINS", 20, rect=rt((0, 0), (1, 1), (14, 0), (-28, 0)))],
                      active=False),
                 node("AdLock", [rt((0.5, 0), None, (0, 20), (116, 34)), image("#27ae60dd", "ui/RoundRect")],
                      [icon("Ad", "ui/AdBadge", (-38, 0), 28), label("Caption", "FREE", 20, rect=rt((0, 0), (1, 1), (14, 0), (-28, 0)))],
                      active=False),
                 node("SoftLock", [rt((0.5, 0), None, (0, 20), (116, 34)), image("#7b2ff7dd", "ui/RoundRect")],
                      [icon("Gem", "ui/Gem", (-38, 0), 30), label("Price", "0", 22, rect=rt((0, 0), (1, 1), (14, 0), (-28, 0)))],
                      active=False)])


def shop():
    base = "Canvas/Shop"
    panel = base + "/Content/Panel"
    stage = base + "/Content/Stage"
    slots = [shop_slot(i, -146 + 146 * (i % 3), 70 - 140 * (i // 3)) for i in range(6)]
    action = panel + "/Action"
    looks = [
        node("Selected", [stretch(), image("#95a5a6", "ui/Pill")], [label("Label", "EQUIPPED", 36)], active=False),
        node("Select", [stretch(), image(BLUE, "ui/Pill")], [label("Label", "EQUIP", 36)], active=False),
        node("SoftBuy", [stretch(), image("#7b2ff7", "ui/Pill")],
             [icon("Gem", "ui/Gem", (-80, 0), 52), label("Price", "0", 38, rect=rt((0, 0), (1, 1), (26, 0), (-52, 0)))],
             active=False),
        node("AdGet", [stretch(), image(GREEN, "ui/Pill")],
             [icon("Ad", "ui/AdBadge", (-90, 0), 52), label("Label", "GET", 38, rect=rt((0, 0), (1, 1), (26, 0), (-52, 0)))],
             active=False),
    ]
    arrow = lambda name, x, flip, handler: node(name, [rt((0.5, 0.5), None, (x, 0), (64, 64)),
                                                       {"type": "UIPanel", "_content": ref(panel + "/" + name + "/Content")}],
                                                [node("Content", [stretch(), image(INK, "ui/Circle", True),
                                                                  button(panel + "/" + name + "/Content", [(base, handler)])],
                                                      [label("Label", ">" if not flip else "<", 40)], active=False)])
    # The turntable's picture: a spotlight on the floor of the stage with the preview camera's
    # view over it.
    preview = node("Stage", [rt((0, 1), (1, 1), (0, -295), (0, 340))],
                   [node("Glow", [rt((0.5, 0.5), None, (0, 10), (420, 420)), image("#7fb3ffaa", "ui/Glow")]),
                    node("Floor", [rt((0.5, 0.5), None, (0, -122), (310, 46)), image("#00000040", "ui/Circle")]),
                    node("View", [rt((0.5, 0.5), None, (0, 0), (340, 340)),
                                  {"type": "RawImage", "_texture": "renderTextures/ShopPreview", "_raycastTarget": False}])])
    return node("Shop", [stretch(), {"type": "ShopUI", "_content": ref(base + "/Content"),
                                       "_showAnimation": ref(base + "/Show"),
                                       "_nextButton": ref(panel + "/Next"), "_backButton": ref(panel + "/Back"),
                                       "_nextButtonTutorialPoint": ref(panel + "/Next"),
                                       "_shopItemsUI": [ref(panel + "/Slots/Slot%d" % i) for i in range(6)],
                                       "_viewUnit": ref("SkinPreview"),
                                       "_buyButton": ref(action), "_softBuyButton": ref(action + "/SoftBuy"),
                                       "_adGetButton": ref(action + "/AdGet"), "_selectedButton": ref(action + "/Selected"),
                                       "_selectButton": ref(action + "/Select"),
                                       "_softPriceText": ref(action + "/SoftBuy/Price"), "_buyButtonSound": "Sounds/buy"},
                         {"type": "SoundPlayer", "_mixerGroup": "audio/Mixer/Effects"}],
                [node("Content", [stretch(), image("#2e4a6e", raycast=True)],
                      [preview,
                       node("Header", [rt((0, 1), (1, 1), (0, -60), (0, 120)), image("#1f2a36")],
                            [label("Title", "SKINS", 54),
                             node("Close", [rt((1, 0.5), None, (-60, 0), (76, 76)), image("#c0392b", "ui/Circle", True),
                                            button(base + "/Content/Header/Close", [("Canvas/ShopButton", "OnCloseButton")])],
                                  [node("X", [stretch(18), image("#ffffff", "ui/Cross")])])]),
                       node("Panel", [rt((0, 0), (1, 0), (0, 275), (0, 430)), image("#1f2a36", "ui/Tab")],
                            [node("Slots", [rt((0.5, 1), None, (0, -170), (440, 300))], slots),
                             arrow("Back", -240, True, "TryScrollBack"), arrow("Next", 240, False, "TryScrollNext"),
                             node("Action", [rt((0.5, 0), None, (0, 58), (340, 92)), image([1, 1, 1, 0], raycast=True),
                                             {"type": "Button", "_targetGraphic": ref(action), "_onClick": []}], looks)])],
                      active=False),
                 node("Show", [{"type": "UIMoveAnimation", "_animatingRect": ref(panel),
                                "_originAnchoredPosition": [0, -240], "_targetAnchoredPosition": [0, 275],
                                "_properties": {"_duration": 0.3, "_ease": "OutCubic"}}])])


# --- settings and rate-us ---------------------------------------------------------------------

def sound_toggle(base, name, sprite, x, mixer):
    path = base + "/" + name
    return node(name, [rt((0.5, 0.5), None, (x, 0), (104, 104)),
                       {"type": "SoundToggleButton", "_button": ref(path), "_toggle": ref(path),
                        "_changingMixer": mixer},
                       {"type": "ObjectToggle", "_activeObject": ref(path + "/On"), "_disabledObject": ref(path + "/Off")},
                       image([0, 0, 0, 0], raycast=True), {"type": "Button", "_targetGraphic": ref(path), "_onClick": []}],
                [node("On", [stretch(), image(GREEN, "ui/Circle")], [icon("Icon", sprite, (0, 0), 58)]),
                 node("Off", [stretch(), image("#95a5a6", "ui/Circle")],
                      [icon("Icon", sprite, (0, 0), 58), node("Slash", [stretch(14), image("#c0392b", "ui/Cross")])],
                      active=False)])


def vibration_toggle(base, x):
    path = base + "/Vibration"
    return node("Vibration", [rt((0.5, 0.5), None, (x, 0), (104, 104)),
                              {"type": "ObjectToggle", "_activeObject": ref(path + "/On"), "_disabledObject": ref(path + "/Off")},
                              {"type": "VibrationToggleButton"},
                              image([0, 0, 0, 0], raycast=True), button(path, [(path, "OnClick")])],
                [node("On", [stretch(), image(GREEN, "ui/Circle")], [icon("Icon", "ui/Phone", (0, 0), 58)]),
                 node("Off", [stretch(), image("#95a5a6", "ui/Circle")],
                      [icon("Icon", "ui/Phone", (0, 0), 58), node("Slash", [stretch(14), image("#c0392b", "ui/Cross")])],
                      active=False)])


def settings():
    base = "Canvas/Settings"
    card = base + "/Content/Card"
    toggles = card + "/Toggles"
    privacy = base + "/Content/Privacy"
    return node("Settings", [stretch(), {"type": "SettingsUI", "_content": ref(base + "/Content"),
                                           "_showAnimation": ref(base + "/Show"),
                                           "_restartButton": ref(card + "/Restart"), "_gdprUI": ref(privacy),
                                           "_settingsButton": ref("Canvas/SettingsButton")}],
                [node("Content", [stretch(), image(DIM, raycast=True)],
                      [node("Card", [rt((0.5, 0.5), None, (0, 0), (470, 560)), image(CARD, "ui/Card")],
                            [node("Ribbon", [rt((0.5, 1), None, (0, -4), (440, 96)), image(BLUE, "ui/Tab")],
                                  [label("Title", "SETTINGS", 48)]),
                             node("Close", [rt((1, 1), None, (-10, -10), (70, 70)), image("#c0392b", "ui/Circle", True),
                                            button(card + "/Close", [(base, "OnCloseButton")])],
                                  [node("X", [stretch(16), image("#ffffff", "ui/Cross")])]),
                             node("Toggles", [rt((0.5, 0.5), None, (0, 90), (440, 110))],
                                  [sound_toggle(toggles, "Sound", "ui/Speaker", -165, "Master"),
                                   sound_toggle(toggles, "Music", "ui/Note", -55, "Music"),
                                   sound_toggle(toggles, "Effects", "ui/Star", 55, "Effects"),
                                   vibration_toggle(toggles, 165)]),
                             label("Names", "SOUND     MUSIC    EFFECTS   VIBRATE", 18, "#566573",
                                   rt((0.5, 0.5), None, (0, 18), (440, 28))),
                             big_button(card + "/Restart", "Restart", "RESTART LEVEL", ORANGE,
                                        rt((0.5, 0), None, (0, 150), (340, 86)), [("Canvas/RestartButton", "OnClick")], None, 32),
                             node("Privacy", [rt((0.5, 0), None, (0, 56), (260, 46)), image([0, 0, 0, 0], raycast=True),
                                              button(card + "/Privacy", [(base, "OnPrivacyButton")])],
                                  [label("Label", "Privacy policy", 24, BLUE, bold=False)])]),
                       node("Privacy", [rt((0.5, 0.5), None, (0, 0), (440, 360)), image("#ffffff", "ui/Card"),
                                        {"type": "UIPanel", "_content": ref(privacy)}],
                            [label("Title", "PRIVACY", 36, INK, rt((0.5, 1), None, (0, -46), (400, 50))),
                             label("Body", "Fortfire keeps your progress on this device only. "
                                   "Ads are shown by the ad service you agreed to.", 22, "#566573",
                                   rt((0.5, 0.5), None, (0, 10), (380, 160)), bold=False),
                             big_button(privacy + "/Ok", "Ok", "OK", BLUE, rt((0.5, 0), None, (0, 56), (200, 70)),
                                        [(privacy, "Hide")], None, 30)], active=False)],
                      active=False),
                 node("Show", [pop(base + "/Content/Card", 0.3, 0.7)])])


def rate_us():
    base = "Canvas/RateUs"
    card = base + "/Content/Card"
    stars = [icon("Star%d" % i, "ui/Star", (-120 + 60 * i, 40), 56) for i in range(5)]
    return node("RateUs", [stretch(), {"type": "RateUsUI", "_content": ref(base + "/Content"),
                                         "_showAnimation": ref(base + "/Show"),
                                         "_agreeButton": ref(card + "/Agree/Face"), "_cancelButton": ref(card + "/Cancel")}],
                [node("Content", [stretch(), image(DIM, raycast=True)],
                      [node("Card", [rt((0.5, 0.5), None, (0, 0), (460, 440)), image(CARD, "ui/Card")],
                            [label("Title", "ENJOYING FORTFIRE?", 36, INK, rt((0.5, 1), None, (0, -60), (420, 60))),
                             label("Body", "Tell us with a rating in the store!", 24, "#566573",
                                   rt((0.5, 1), None, (0, -112), (420, 40)), bold=False)] + stars +
                            [big_button(card + "/Agree", "Agree", "RATE NOW", GREEN,
                                        rt((0.5, 0), None, (0, 110), (320, 90)), []),
                             node("Cancel", [rt((0.5, 0), None, (0, 34), (240, 46)), image([0, 0, 0, 0], raycast=True),
                                             {"type": "Button", "_targetGraphic": ref(card + "/Cancel"), "_onClick": []}],
                                  [label("Label", "Later", 26, "#7f8c8d", bold=False)])])],
                      active=False),
                 node("Show", [pop(card, 0.3, 0.7)])])


def debug_panel():
    """Small cheat buttons at the left edge for testers: coins, and ending the battle."""
    base = "Canvas/Debug"
    def small(name, caption, y, handler):
        path = base + "/" + name
        return node(name, [rt((0, 0.5), None, (38, y), (64, 40)), image("#00000066", "ui/RoundRect", True),
                           button(path, [(base, handler)])], [label("Label", caption, 16)])
    return node("Debug", [stretch(), {"type": "CoinsCheat", "_addAmount": 1000}, {"type": "BattleResultCheat"},
                          {"type": "DesignerOnly"}],
                [small("Coins", "+1000", 60, "AdCoins"), small("Win", "WIN", 10, "Win"),
                 small("Lose", "LOSE", -40, "Lose")])


# --- logic objects and the preview stage ------------------------------------------------------

def logic_objects():
    progressive = ["Skins/04_Crimson", "Skins/05_Arctic", "Skins/06_Golden"]
    pages = [{"_items": ["Skins/01_Classic", "Skins/02_Jungle", "Skins/03_Desert", "Skins/04_Crimson",
                         "Skins/05_Arctic", "Skins/06_Golden"]},
             {"_items": ["Skins/07_Midnight", "Skins/08_Royal", "Skins/09_Lava"]}]
    warm = ["#3498db", "#27ae60", "#f39c12", "#27ae60", "#3498db"]
    return [
        node("Bank", [{"type": "Bank", "_isTesting": False}]),
        node("Rewards", [{"type": "RewardController",
                          "_rewardRouletteShowingDelay": 1.4, "_resultShowingDelay": 1.0,
                          "_rewardRoulets": [
                              {"_skips": 0, "_sections": roulette_sections([2, 3, 5, 3, 2], warm)},
                              {"_skips": 3, "_sections": roulette_sections([3, 4, 6, 4, 3], warm)},
                              {"_skips": 5, "_sections": roulette_sections([4, 5, 8, 5, 4], warm)}]}]),
        node("BonusLevels", [{"type": "BonusLevelSuggester", "_showingDelay": 0.4}]),
        node("SkinShop", [{"type": "SkinShop", "_pages": pages}]),
        node("SkinsUnlocker", [{"type": "SkinsUnlocker", "_unlockingSkins": progressive}]),
        node("RateUs", [{"type": "RateUsController", "_showingDelay": 3.0, "_ui": ref("Canvas/RateUs")}]),
    ]


PREVIEW_LAYER = "Preview"


def preview_stage():
    """The shop's turntable, far below the battlefield on a layer only its own camera draws: a
    pedestal, a turning disc the shown unit stands on, and the camera that films it into the
    texture the shop panel shows. The stage is off until the shop opens."""
    def part(name, mesh, pos, scale, colour, children=()):
        n = {"name": name, "layer": PREVIEW_LAYER, "position": pos, "scale": scale,
             "components": [{"type": "MeshRenderer", "_mesh": mesh, "_materials": [colour]}]}
        if children:
            n["children"] = list(children)
        return n
    camera = {"name": "Camera", "layer": PREVIEW_LAYER, "position": [0, 1.6, 6.0], "rotation": [10, 180, 0],
              "components": [{"type": "Camera", "_fieldOfView": 30, "_nearClipPlane": 0.5, "_farClipPlane": 30,
                              "_clearFlags": "SolidColor", "_backgroundColor": [0.18, 0.29, 0.43, 0],
                              "_cullingMask": [PREVIEW_LAYER], "_depth": -1,
                              "_targetTexture": "renderTextures/ShopPreview"}]}
    turntable = {"name": "Turntable", "layer": PREVIEW_LAYER,
                 "components": [{"type": "Rotator", "_axis": [0, 1, 0], "_speed": 40}],
                 "children": [part("Disc", "Cylinder", [0, -0.05, 0], [2.0, 0.05, 2.0], "#d4a017"),
                              part("Mark", "Box", [0, -0.03, 0.84], [0.36, 0.04, 0.1], "#b7950b")]}
    stage = {"name": "Stage", "layer": PREVIEW_LAYER, "active": False,
             "children": [camera, turntable,
                          part("Pedestal", "Cylinder", [0, -0.2, 0], [2.25, 0.1, 2.25], "#22324a"),
                          part("Rim", "Cylinder", [0, -0.11, 0], [2.2, 0.03, 2.2], "#ecf0f1")]}
    return {"name": "SkinPreview", "layer": PREVIEW_LAYER, "position": [0, -400, 0],
            "components": [{"type": "SkinPreview", "_stage": ref("SkinPreview/Stage"),
                            "_camera": ref("SkinPreview/Stage/Camera"),
                            "_turntable": ref("SkinPreview/Stage/Turntable"),
                            "_defaultUnit": "UnitsData/Rifleman", "_fitSize": 2.0}],
            "children": [stage]}


def main_camera_culling(scene):
    """The main camera draws every named layer but the preview stage's."""
    with open(os.path.join(ROOT, "config", "physics.json")) as f:
        layers = json.load(f)["layers"]
    seen = [name for _, name in sorted(layers.items(), key=lambda kv: int(kv[0])) if name != PREVIEW_LAYER]
    for c in scene["children"]:
        for k in c.get("components", []):
            if k["type"] == "Camera" and k.get("_isMain"):
                k["_cullingMask"] = seen


def main():
    global ROOT, MAIN
    parser = argparse.ArgumentParser(description="Places the economy screens in the main scene.")
    parser.add_argument("--assets", default=ROOT, help="the assets folder to write into (default: assets/)")
    ROOT = parser.parse_args().assets
    MAIN = os.path.join(ROOT, "scenes", "Main.json")
    with open(MAIN) as f:
        scene = json.load(f)
    placed_roots = {"SkinPreview"}
    placed_game = {"Bank", "Rewards", "BonusLevels", "SkinShop", "SkinsUnlocker", "RateUs"}
    placed_canvas = {"Bank", "ShopButton", "SettingsButton", "Result", "Roulette", "BonusOffer", "Shop",
                     "Settings", "RateUs", "Debug"}
    children = [c for c in scene["children"] if c.get("name") not in placed_roots]
    for c in children:
        if c["name"] == "Game":
            c["children"] = [g for g in c["children"] if g.get("name") not in placed_game] + logic_objects()
        if c["name"] == "Canvas":
            kept = [g for g in c["children"] if g.get("name") not in placed_canvas]
            fade = [g for g in kept if g["name"] == "Fade"]
            others = [g for g in kept if g["name"] != "Fade"]
            result = node("Result", [stretch(), {"type": "ResultUI", "_winPanel": ref("Canvas/Result/Win"),
                                                   "_losePanel": ref("Canvas/Result/Lose")}],
                          [result_panel("Win", "VICTORY!", "#27ae60"), result_panel("Lose", "DEFEAT", "#c0392b")])
            # Screens stack in this order; the fade stays on top of everything.
            # The bank's read-outs stay in sight over the shop, which is paid in them.
            bank, *buttons = menu_objects()
            c["children"] = others + [debug_panel()] + buttons + [result, roulette(), bonus_offer(), shop(), bank,
                                                               settings(), rate_us()] + fade
        if c["name"] == "Installers":
            comps = [k for k in c["components"] if k["type"] != "EconomyInstaller"]
            comps.append({"type": "EconomyInstaller", "_bank": ref("Game/Bank"), "_menuBankDisplay": ref("Canvas/Bank"),
                          "_rewardController": ref("Game/Rewards"), "_resultUI": ref("Canvas/Result"),
                          "_rewardRouletteUI": ref("Canvas/Roulette"), "_bonusLevelSuggester": ref("Game/BonusLevels"),
                          "_bonusLevelSuggestUI": ref("Canvas/BonusOffer"), "_skinShop": ref("Game/SkinShop"),
                          "_skinsUnlocker": ref("Game/SkinsUnlocker"), "_shopButton": ref("Canvas/ShopButton"),
                          "_settingsButton": ref("Canvas/SettingsButton"), "_settingsUI": ref("Canvas/Settings")})
            c["components"] = comps
    children.append(preview_stage())
    scene["children"] = children
    main_camera_culling(scene)
    with open(MAIN, "w") as f:
        json.dump(scene, f, indent=1)
        f.write("\n")
    os.makedirs(os.path.join(ROOT, "ui", "templates"), exist_ok=True)
    with open(os.path.join(ROOT, "ui", "templates", "RewardSection.json"), "w") as f:
        json.dump(section_template(), f, indent=1)
        f.write("\n")
    print("placed the economy screens in", os.path.normpath(MAIN))


if __name__ == "__main__":
    main()
