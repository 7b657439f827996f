#pragma once
// SettingsOptions: draws the settings menu's rows on the settings screen and drives them
// with keys (Up / Down or W / S move the highlight, Left / Right or A / D adjust or
// move between a binding's cells, Return or Space choose, Backspace or Delete clear a
// binding's cell, Escape back), the pad (d-pad or stick, A, B) and the mouse (a click on a row chooses it,
// on its - and + adjusts, on a binding's cell waits for that cell). It takes Escape from
// the screen's SettingsUI, whose switches and way back it uses.

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "game/settings_menu.h"
#include "platform/behaviour.h"

class SettingsUI;
class SpriteText;
class UiButton;
class UiImage;
class Window;

class SettingsOptions : public Behaviour {
public:
    static constexpr const char* KIND = "SettingsOptions";
    const char* KindName() const override { return KIND; }

    static constexpr float ROW_HEIGHT = 13;
    static constexpr float ROW_WIDTH = 410;
    static constexpr float TOP_ROW_Y = 76;

    // Set before Start by the scene's builder.
    SettingsUI* ui = nullptr;
    Window* window = nullptr;  // null headless

    void Start() override;
    void Update() override;

    const SettingsMenu& Menu() const { return *menu; }

private:
    struct RowView {
        SceneObject* root = nullptr;
        UiImage* bar = nullptr;
        SpriteText* label = nullptr;
        SpriteText* value = nullptr;
        // A binding's cells, one per slot (lit when chosen), and their texts.
        std::array<UiButton*, SettingsMenu::CELLS> cells{};
        std::array<SpriteText*, SettingsMenu::CELLS> cellTexts{};
    };
    struct PageView {
        SceneObject* root = nullptr;
        std::vector<RowView> rows;
    };
    void BuildPage(SettingsMenu::Page page, SceneObject& parent);
    void Choose(int row, SettingsMenu::Cell cell);
    void Step(int row, int step);
    void HandleKeys();
    void HandlePad();
    void Refresh();

    std::unique_ptr<SettingsMenu> menu;
    PageView pages[SettingsMenu::PAGES];
    SpriteText* message = nullptr;
    SpriteText* padLine = nullptr;
    SpriteText* assistsNote = nullptr;
    // The stick's last vertical and sideways steps, so a held stick moves once.
    int stickStep = 0, stickSideStep = 0;
};
