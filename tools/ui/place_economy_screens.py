#!/usr/bin/env python3
"""Writes the economy's objects and screens as templates under assets/ui/templates/economy/, one
per object of the main scene, named after the object's path there: the bank read-outs, the shop
and settings buttons, the result panels with the reward roulette, the bonus-level offer, the
skin shop with its turntable stage, the rate-us request, the battle's pause card, the designers'
buttons and the logic objects behind them (bank, rewards, bonus levels, skins).
    python3 tools/ui/place_economy_screens.py [--assets DIR]

The main scene (assets/scenes/Main.json) holds an instance of each template where the object
sits, so the object keeps its path (Canvas/Shop is an instance of economy/Canvas/Shop) and its
place among the hand-placed objects around it. A template's references are paths from its own
root; the fields that reach objects outside it are left out of the template and set by the
instance's "override" in Main.json. This script never writes Main.json: it reads it and fails,
printing the instance to paste, when an instance is missing or its links are not the ones
below. The settings screen, its switches and the installers are placed by hand in Main.json."""
import argparse
import copy
import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
TEMPLATES = "ui/templates/economy"  # under the assets folder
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


def action(name):
    """Presses the button beside it from the keyboard or a controller (Confirm: Enter, Space, A).
    On a card that offers an ad or a store page, Confirm is the choice that goes on without it."""
    return {"type": "ActionButton", "_action": name}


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


def no_ad_yet(name, pos, size):
    """What a rewarded button shows in place of its ad badge while no ad is loaded."""
    return node(name, [rt((0.5, 0.5), None, pos, (size, size)), image("#ffffffaa", "ui/Ring")], active=False)


def reward_button(path, face, badge, loading):
    """Greys the button out and swaps its badge for the waiting ring while no ad is loaded."""
    return {"type": "RewardButton", "_button": ref(face), "_defaultContent": ref(badge), "_loading": ref(loading)}


def big_button(path, name, caption, color, rect, calls, icon_sprite=None, size=40, rewarded=False, key_action=None):
    children = []
    if icon_sprite:
        children.append(icon("Icon", icon_sprite, (-rect["_sizeDelta"][0] / 2 + 46, 0), 52, (0.5, 0.5)))
        if rewarded:
            children.append(no_ad_yet("Loading", (-rect["_sizeDelta"][0] / 2 + 46, 0), 44))
        children.append(label("Label", caption, size, rect=rt((0, 0), (1, 1), (24, 0), (-48, 0))))
    else:
        children.append(label("Label", caption, size))
    shadow = node("Shadow", [rt((0, 0), (1, 1), (0, -6), (0, 0)), image("#00000055", "ui/Pill")])
    face_comps = [stretch(), image(color, "ui/Pill", True), button(path + "/Face", calls)]
    if key_action:
        face_comps.append(action(key_action))
    face = node("Face", face_comps, children)
    comps = [rect]
    if rewarded:
        comps.append(reward_button(path, path + "/Face", path + "/Face/Icon", path + "/Face/Loading"))
    return node(name, comps, [shadow, face])


# --- the menu's read-outs and buttons ---------------------------------------------------------

def add_coins(base, amount):
    """The "+" beside the coin read-out: coins for a rewarded ad."""
    path = base + "/Content/Add"
    return node("Add", [rt((0, 0.5), None, (-34, 0), (54, 54)), {"type": "AddCoinsButton", "_addAmount": amount,
                                                                 "_currency": "Coins"},
                        reward_button(path, path + "/Face", path + "/Face/Plus", path + "/Face/Loading")],
                [node("Face", [stretch(), image(GREEN, "ui/Circle", True), button(path + "/Face", [(path, "OnClick")])],
                      [label("Plus", "+", 40, rect=rt((0, 0), (1, 1), (0, 3), (0, 0))),
                       no_ad_yet("Loading", (0, 0), 34)])])


def bank_pill(name, currency, sprite, y):
    base = "Canvas/Bank/" + name
    extra = [add_coins(base, 150)] if currency == "Coins" else []
    return node(name, [rt((1, 1), None, (-118, y), (196, 58)),
                       {"type": "BankDisplay", "_content": ref(base + "/Content"), "_currency": currency,
                        "_amountText": ref(base + "/Content/Amount"),
                        "_showAnimation": ref(base + "/Animations"), "_hideAnimation": ref(base + "/Animations/Hide")}],
                [node("Content", [stretch(), image("#1f2a36cc", "ui/Pill")],
                      [icon("Icon", sprite, (-70, 0), 54),
                       label("Amount", "0", 30, rect=rt((0, 0), (1, 1), (22, 0), (-56, 0)))] + extra),
                 node("Animations", [pop(base + "/Content", 0.25, 0.8)],
                      [node("Hide", [shrink(base + "/Content")])])])


def menu_objects():
    shop = "Canvas/ShopButton"
    settings = "Canvas/SettingsButton"
    return [
        node("Bank", [stretch(), {"type": "MenuBankDisplay", "_coinsDisplay": ref("Canvas/Bank/Coins"),
                                   "_softDisplay": ref("Canvas/Bank/Soft")}],
             [bank_pill("Coins", "Coins", "ui/Coin", -228), bank_pill("Soft", "Soft", "ui/Gem", -294)]),
        node("ShopButton", [rt((0, 1), None, (82, -246), (112, 112)),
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
    move_on = "Next" if kind == "Win" else "Restart"
    comps = [stretch(), {"type": "WinPanelUI" if kind == "Win" else "ResultPanelUI",
                         "_content": ref(content), "_showAnimation": ref(base + "/Show"),
                         "_titleTransform": ref(card + "/Title"),
                         "_titleAnimation": {"_duration": 0.45, "_ease": "OutBack", "_easeOvershoot": 2.2},
                         "_coins": ref(card + "/Coins"), "_coinsText": ref(card + "/Coins/Content/Amount"),
                         "_soft": ref(card + "/Soft"), "_softText": ref(card + "/Soft/Content/Amount")}]
    card_children = [
        node("Ribbon", [rt((0.5, 1), None, (0, -4), (430, 104)), image(colour, "ui/Tab")]),
        node("Title", [rt((0.5, 1), None, (0, -4), (430, 104))],
             [label("Text", title, 58)] +
             ([icon("StarLeft", "ui/Star", (-178, 6), 56), icon("StarRight", "ui/Star", (178, 6), 56)]
              if kind == "Win" else [])),
        label("Caption", "REWARD", 24, "#7f8c8d", rt((0.5, 1), None, (0, -128), (300, 34))),
        reward_line(card, "Coins", "ui/Coin", 40 if kind == "Win" else 20),
        reward_line(card, "Soft", "ui/Gem", -44 if kind == "Win" else -64),
        big_button(card + "/" + move_on, move_on, move_on.upper(), BLUE,
                   rt((1, 0), None, (-92, 0), (170, 60)), [("Canvas/Result", "On%sButton" % move_on)], size=28,
                   key_action="Confirm"),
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
    card_node = node("Card", [rt((0.5, 0.5), None, (0, 190), (460, 420)), image(CARD, "ui/Card")],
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
                      [node("Card", [rt((0.5, 0), None, (0, 200), (480, 360)), image(CARD, "ui/Card")],
                            [label("Caption", "MULTIPLY YOUR REWARD", 24, "#7f8c8d",
                                   rt((0.5, 1), None, (0, -30), (440, 34))),
                             slider, rows,
                             node("Reward", [rt((0.5, 0.5), None, (0, -22), (300, 56))],
                                  [icon("Icon", "ui/Coin", (-110, 0), 50),
                                   label("Amount", "+0", 40, INK, rt((0, 0), (1, 1), (30, 0), (-60, 0)))]),
                             big_button(card + "/GetReward", "GetReward", "CLAIM", GREEN,
                                        rt((0.5, 0), None, (0, 76), (320, 88)), [], "ui/AdBadge", 40, True),
                             node("Continue", [rt((0.5, 0), None, (0, 10), (260, 40)),
                                               image([0, 0, 0, 0], raycast=True), button(card + "/Continue"),
                                               action("Confirm")],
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
                                        "ui/AdBadge", 44, True),
                             node("Close", [rt((0.5, 0), None, (0, 36), (260, 46)),
                                            image([0, 0, 0, 0], raycast=True),
                                            button(card + "/Close", [(base, "OnCloseButton")]), action("Confirm")],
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


# --- rate-us and the designers' buttons -------------------------------------------------------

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
                                             {"type": "Button", "_targetGraphic": ref(card + "/Cancel"), "_onClick": []},
                                             action("Confirm")],
                                  [label("Label", "Later", 26, "#7f8c8d", bold=False)])])],
                      active=False),
                 node("Show", [pop(card, 0.3, 0.7)])])


def pause_card():
    """The battle's pause card: resume, the settings, or back to the level's menu."""
    base = "Canvas/Pause"
    card = base + "/Content/Card"
    rows = [("Resume", "RESUME", GREEN, "ui/Play", "OnResumeButton"),
            ("Settings", "SETTINGS", BLUE, "ui/Gear", "OnSettingsButton"),
            ("Quit", "MENU", ORANGE, "ui/Home", "OnQuitButton")]
    buttons = [big_button(card + "/" + name, name, caption, colour, rt((0.5, 1), None, (0, -190 - 110 * i), (340, 90)),
                          [(base, handler)], icon_sprite=sprite, size=36)
               for i, (name, caption, colour, sprite, handler) in enumerate(rows)]
    return node("Pause", [stretch(), {"type": "PauseUI", "_content": ref(base + "/Content"),
                                        "_showAnimation": ref(base + "/Show"), "_hideAnimation": ref(base + "/Hide"),
                                        "_settingsUI": ref("Canvas/Settings")}],
                [node("Content", [stretch(), image(DIM, raycast=True)],
                      [node("Card", [rt((0.5, 0.5), None, (0, 0), (440, 540)), image(CARD, "ui/Card")],
                            [node("Badge", [rt((0.5, 1), None, (0, 0), (104, 104)), image(BLUE, "ui/Circle")],
                                  [icon("Icon", "ui/Pause", (0, 0), 64)]),
                             label("Title", "PAUSED", 44, INK, rt((0.5, 1), None, (0, -100), (400, 60)))] + buttons)],
                      active=False),
                 node("Show", [pop(card, 0.25, 0.7)]),
                 node("Hide", [shrink(card, 0.15)])])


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
        node("RateUs", [{"type": "RateUsController", "_showingDelay": 3.0, "_ui": ref("Canvas/RateUs"),
                         "_blockingPanels": [ref("Canvas/" + p) for p in
                                             ("Result/Win", "Result/Lose", "Roulette", "BonusOffer", "Shop",
                                              "Settings", "Pause")]}]),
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



# --- templates and their instances in the main scene ------------------------------------------

def placed_objects():
    """(path in the main scene, the object built with references as paths in the scene)."""
    canvas = dict((n["name"], n) for n in menu_objects())
    canvas.update({
        "Result": node("Result", [stretch(), {"type": "ResultUI", "_winPanel": ref("Canvas/Result/Win"),
                                               "_losePanel": ref("Canvas/Result/Lose")}],
                       [result_panel("Win", "VICTORY!", "#27ae60"), result_panel("Lose", "DEFEAT", "#c0392b")]),
        "Roulette": roulette(), "BonusOffer": bonus_offer(), "Shop": shop(), "RateUs": rate_us(), "Pause": pause_card(),
        "Debug": debug_panel()})
    placed = [("Canvas/" + name, n) for name, n in canvas.items()]
    placed += [("Game/" + n["name"], n) for n in logic_objects()]
    placed.append(("SkinPreview", preview_stage()))
    return placed


def is_ref(value):
    return isinstance(value, dict) and list(value) == ["ref"]


def refs_in(value):
    if is_ref(value):
        yield value["ref"]
    elif isinstance(value, dict):
        for v in value.values():
            yield from refs_in(v)
    elif isinstance(value, list):
        for v in value:
            yield from refs_in(v)


def relative(value, root):
    """The value with its references made paths from the template's root (itself is ".")."""
    if is_ref(value):
        path = value["ref"]
        return ref("." if path == root else path[len(root) + 1:])
    if isinstance(value, dict):
        return {k: relative(v, root) for k, v in value.items()}
    if isinstance(value, list):
        return [relative(v, root) for v in value]
    return value


def split(scene_path, obj):
    """The object as a template, and the links its instance must set: {object path from the
    template's root: {component type: {field: value with scene paths}}}. A field that reaches
    outside the object is left out of the template whole."""
    template = copy.deepcopy(obj)
    links = {}

    def inside(path):
        return path == scene_path or path.startswith(scene_path + "/")

    def visit(n, path):
        types = [c["type"] for c in n.get("components", [])]
        for component in n.get("components", []):
            for field in [f for f in component if f != "type"]:
                value = component[field]
                if all(inside(r) for r in refs_in(value)):
                    component[field] = relative(value, scene_path)
                    continue
                if types.count(component["type"]) > 1:
                    sys.exit(f"place_economy_screens: {scene_path}/{path}: two {component['type']} components; "
                             "an override could not tell which one to link")
                links.setdefault(path or ".", {}).setdefault(component["type"], {})[field] = value
                del component[field]
        for child in n.get("children", []):
            visit(child, child["name"] if not path else path + "/" + child["name"])

    visit(template, "")
    return template, links


def write_json(path, doc):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


def instance_at(scene, scene_path, template_name):
    """The node of the main scene at the path, naming instances by their template's root."""
    nodes, found = scene.get("children", []), None
    for name in scene_path.split("/"):
        found = next((n for n in nodes if (n["name"] if "name" in n else template_name(n)) == name), None)
        if found is None:
            return None
        nodes = found.get("children", [])
    return found


def check_scene(assets, expected):
    """Main.json must hold an instance of every template, at its object's path, with its links."""
    main = os.path.join(assets, "scenes", "Main.json")
    with open(main) as f:
        scene = json.load(f)

    def template_name(n):
        if "template" not in n:
            return None
        try:
            with open(os.path.join(assets, n["template"] + ".json")) as f:
                return json.load(f).get("name")
        except (OSError, ValueError):
            return None

    problems = []
    for scene_path, template, links in expected:
        want = {"template": template}
        if links:
            want["override"] = links
        found = instance_at(scene, scene_path, template_name)
        if found is not None and found.get("template") == template and all(
                found.get("override", {}).get(path, {}).get(kind, {}).get(field) == value
                for path, kinds in links.items() for kind, fields in kinds.items() for field, value in fields.items()):
            continue
        if found is None:
            what = "is missing"
        elif "template" not in found:
            what = "is placed by hand, not an instance of " + template
        elif found["template"] != template:
            what = "is an instance of " + found["template"] + ", not of " + template
        else:
            what = "lacks the links"
        problems.append(f"{scene_path} {what}; it should read (links may sit among other overrides):\n"
                        + json.dumps(want, indent=1))
    if problems:
        sys.exit(f"place_economy_screens: {os.path.normpath(main)}:\n" + "\n".join(problems))


def main():
    parser = argparse.ArgumentParser(description="Writes the economy screens' templates.")
    parser.add_argument("--assets", default=ROOT, help="the assets folder to write into (default: assets/)")
    assets = parser.parse_args().assets
    expected = []
    for scene_path, obj in placed_objects():
        template, links = split(scene_path, obj)
        write_json(os.path.join(assets, TEMPLATES, scene_path + ".json"), template)
        expected.append((scene_path, TEMPLATES + "/" + scene_path, links))
    write_json(os.path.join(assets, "ui", "templates", "RewardSection.json"), section_template())
    check_scene(assets, expected)
    print("wrote", len(expected) + 1, "templates under", os.path.normpath(os.path.join(assets, "ui", "templates")))


if __name__ == "__main__":
    main()
