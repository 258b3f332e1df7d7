// The level scene's HUD: the parts the ball and the finales use, the level label and the coin balance.
#include "content/gameplay/GamePlayBuild.h"
#include "game/data/CurrencyManager.h"
#include "game/frontend/UIManager.h"
#include "game/level/BallController.h"
#include "game/level/FinishScenario.h"
#include "game/level/FinishScenario2.h"
#include "game/level/LevelData.h"
#include "platform/core/RequireComponent.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace content::gameplay {

using namespace platform;

namespace {

GameObject& UiElement(const char* name, Transform* parent, Vec2 anchor, Vec2 position, Vec2 size) {
    GameObject& object = Engine::Current().CreateObject(name, parent);
    auto& rect = object.AddComponent<RectTransform>();
    rect.anchorMin = rect.anchorMax = anchor;
    rect.anchoredPosition = position;
    rect.sizeDelta = size;
    return object;
}

} // namespace

game::UIManager& BuildHud(game::GameManager& manager, game::BallController& player) {
    Engine& engine = Engine::Current();
    GameObject& canvas = engine.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>().Stretch();

    GameObject& screen = engine.CreateObject("GamePlayScreen", &canvas.transform());
    screen.AddComponent<RectTransform>().Stretch();
    GameObject& bar = UiElement("MagnetBar", &screen.transform(), {0.5f, 0.9f}, {0, 0}, {600, 40});
    bar.SetActive(false);
    auto& filler =
        UiElement("MagnetFiller", &bar.transform(), {0.5f, 0.5f}, {0, 0}, {600, 40}).AddComponent<Image>();
    filler.sprite = "magnet_filler";
    filler.raycastTarget = false;
    auto& coins =
        UiElement("Coins", &screen.transform(), {0.9f, 0.95f}, {0, 0}, {200, 60}).AddComponent<Text>();
    coins.fontSize = 40;
    auto& levelText =
        UiElement("LevelText", &screen.transform(), {0.5f, 0.95f}, {0, 0}, {400, 80}).AddComponent<Text>();
    levelText.fontSize = 48;

    auto& ui = engine.CreateObject("UIManager").AddComponent<game::UIManager>();
    ui.GamePlayScreen = screen;
    ui.magnetFiller = filler;
    ui.magnetBar = bar;
    ui.LevelText = levelText;
    ui.GameMangerScript = manager;
    ui.PlayerController = player;
    player.GamePlayScreen = screen;
    player.magnetBar = bar;
    player.magnetFiller = filler;
    for (const game::GameManager::LevelInfo& level : manager._Levels) {
        const auto& data = RequireComponent<game::LevelData>(*level.LevelParent);
        if (data._Finish_Scene) data._Finish_Scene->outcome().completeScreen = ui;
        if (data._Finish_Scene2) data._Finish_Scene2->outcome().completeScreen = ui;
    }
    engine.CreateObject("CurrencyManager").AddComponent<game::CurrencyManager>().CurrencyText = coins;
    return ui;
}

} // namespace content::gameplay
