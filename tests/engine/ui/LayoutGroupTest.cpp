// Layout groups and content-size fitters as the game's windows use them: lists that stack rows, bars that
// spread buttons, grids of cards, and boxes that grow with what they hold.
#include <string>
#include <vector>

#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "tests/engine/ui/UiTestScene.h"

using namespace engine;

namespace {

// Where a child sits inside its parent: left and top edges measured from the parent's top-left corner.
struct Placed {
    float left, top, width, height;
};

class LayoutGroupTest : public UiTestScene {
protected:
    // A group object of `size` at the middle of the screen.
    GameObject* Panel(Vector2 size) {
        GameObject* go = Box("Panel", {375, 667}, size);
        go->GetComponent<Image>()->SetEnabled(false);  // only the children take part
        return go;
    }
    // A child with a layout element (-1: not set) and, unless the group controls it, its own size.
    GameObject* Child(GameObject* parent, Vector2 own, Vector2 preferred = {-1, -1},
                      Vector2 minimum = {-1, -1}, Vector2 flexible = {-1, -1}) {
        GameObject* go = GameObject::CreateWithTransform<RectTransform>("Child" + std::to_string(++made_));
        go->transform()->SetParent(parent->transform(), false);
        Rect(go)->SetSizeDelta(own);
        auto* e = go->AddComponent<LayoutElement>();
        e->SetPreferredWidth(preferred.x);
        e->SetPreferredHeight(preferred.y);
        e->minWidth = minimum.x;
        e->minHeight = minimum.y;
        e->flexibleWidth = flexible.x;
        e->flexibleHeight = flexible.y;
        return go;
    }
    Placed Where(GameObject* child) {
        auto p = Rect(child->transform()->parent()->gameObject())->GetWorldCorners();
        auto c = Rect(child)->GetWorldCorners();
        // Corners: bottom-left, top-left, top-right, bottom-right.
        return {c[0].x - p[0].x, p[1].y - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
    }
    void Layout(GameObject* go) { LayoutRebuilder::ForceRebuildLayoutImmediate(Rect(go)); }
    static std::string Show(const Placed& p) {
        return "(" + std::to_string(p.left) + ", " + std::to_string(p.top) + ", " + std::to_string(p.width) +
               "x" + std::to_string(p.height) + ")";
    }
    void ExpectPlaced(GameObject* child, Placed want, const std::string& what) {
        Placed got = Where(child);
        EXPECT_NEAR(got.left, want.left, 0.01f) << what << " " << Show(got);
        EXPECT_NEAR(got.top, want.top, 0.01f) << what << " " << Show(got);
        EXPECT_NEAR(got.width, want.width, 0.01f) << what << " " << Show(got);
        EXPECT_NEAR(got.height, want.height, 0.01f) << what << " " << Show(got);
    }
    int32_t made_ = 0;
};

// A 200 × 300 vertical list with padding 10 left and right, 20 top and bottom, spacing 5: 180 × 260 inside.
// Rows want heights 50 and 70 (own size 100 × 40 and 120 × 60 when the group leaves them alone).
TEST_F(LayoutGroupTest, AVerticalListStacksSizesAndSpreadsItsRowsAsItsSettingsSay) {
    struct Case {
        const char* what;
        bool controlWidth, controlHeight, expandWidth, expandHeight;
        TextAnchor alignment;
        float flexFirst;  // flexible height of the first row (-1 none)
        bool reverse;
        Placed first, second;
    } cases[] = {
        {"rows sized to their wants, full width",
         true,
         true,
         true,
         false,
         TextAnchor::UpperLeft,
         -1,
         false,
         {10, 20, 180, 50},
         {10, 75, 180, 70}},
        {"rows share the spare height evenly",
         true,
         true,
         true,
         true,
         TextAnchor::UpperLeft,
         -1,
         false,
         {10, 20, 180, 117.5f},
         {10, 142.5f, 180, 137.5f}},
        {"a flexible row takes all the spare height",
         true,
         true,
         true,
         false,
         TextAnchor::UpperLeft,
         2,
         false,
         {10, 20, 180, 185},
         {10, 210, 180, 70}},
        {"the stack centred when no height expands",
         true,
         true,
         true,
         false,
         TextAnchor::MiddleCenter,
         -1,
         false,
         {10, 87.5f, 180, 50},
         {10, 142.5f, 180, 70}},
        {"rows keep their own size and the spare height spreads their places",
         false,
         false,
         true,
         true,
         TextAnchor::UpperLeft,
         -1,
         false,
         {10, 20, 100, 40},
         {10, 142.5f, 120, 60}},
        {"own sizes, centred in their cells and across",
         false,
         false,
         true,
         true,
         TextAnchor::MiddleCenter,
         -1,
         false,
         {50, 20 + (117.5f - 40) / 2, 100, 40},
         {40, 142.5f + (137.5f - 60) / 2, 120, 60}},
        {"own sizes stacked at the bottom right",
         false,
         false,
         false,
         false,
         TextAnchor::LowerRight,
         -1,
         false,
         {90, 280 - 60 - 5 - 40, 100, 40},
         {70, 280 - 60, 120, 60}},
        {"reversed",
         true,
         true,
         true,
         false,
         TextAnchor::UpperLeft,
         -1,
         true,
         {10, 95, 180, 50},
         {10, 20, 180, 70}},
    };
    for (const Case& c : cases) {
        GameObject* panel = Panel({200, 300});
        auto* g = panel->AddComponent<VerticalLayoutGroup>();
        g->padding = {10, 10, 20, 20};
        g->spacing = 5;
        g->childControlWidth = c.controlWidth;
        g->childControlHeight = c.controlHeight;
        g->childForceExpandWidth = c.expandWidth;
        g->childForceExpandHeight = c.expandHeight;
        g->childAlignment = c.alignment;
        g->reverseArrangement = c.reverse;
        GameObject* first = Child(panel, {100, 40}, {-1, 50}, {-1, -1}, {-1, c.flexFirst});
        GameObject* second = Child(panel, {120, 60}, {-1, 70});
        Layout(panel);
        ExpectPlaced(first, c.first, std::string(c.what) + ", first row");
        ExpectPlaced(second, c.second, std::string(c.what) + ", second row");
        Object::DestroyImmediate(panel);
    }
}

TEST_F(LayoutGroupTest, ShortOfRoomRowsShrinkFromTheirWantsTowardsTheirMinimum) {
    GameObject* panel = Panel({200, 100});  // 55 of height for rows that want 120 and need 50
    auto* g = panel->AddComponent<VerticalLayoutGroup>();
    g->padding = {10, 10, 20, 20};
    g->spacing = 5;
    g->childForceExpandHeight = false;
    GameObject* first = Child(panel, {0, 0}, {-1, 50}, {-1, 20});
    GameObject* second = Child(panel, {0, 0}, {-1, 70}, {-1, 30});
    Layout(panel);
    const float share = 5.0f / 70.0f;  // of the way from minimum to preferred
    EXPECT_NEAR(Where(first).height, 20 + 30 * share, 0.01f);
    EXPECT_NEAR(Where(second).height, 30 + 40 * share, 0.01f);
    EXPECT_NEAR(Where(second).top, 20 + Where(first).height + 5, 0.01f);
    // Below the minimum they overflow rather than squash further.
    Rect(panel)->SetSizeDelta({200, 60});
    Layout(panel);
    EXPECT_NEAR(Where(first).height, 20, 0.01f);
    EXPECT_NEAR(Where(second).height, 30, 0.01f);
}

TEST_F(LayoutGroupTest, AHorizontalBarWithAFitterIsAsWideAsItsButtonsAndHiddenOnesLeaveNoGap) {
    GameObject* bar = Panel({10, 80});
    auto* g = bar->AddComponent<HorizontalLayoutGroup>();
    g->padding = {8, 12, 0, 0};
    g->spacing = 4;
    g->childForceExpandWidth = false;
    auto* fit = bar->AddComponent<ContentSizeFitter>();
    fit->horizontalFit = FitMode::PreferredSize;
    std::vector<GameObject*> buttons;
    for (float w : {60.0f, 90.0f, 30.0f})
        buttons.push_back(Child(bar, {0, 0}, {w, -1}));
    rt.Step(1.0f / 60.0f);  // new groups and children lay out by the next frame
    EXPECT_NEAR(Rect(bar)->rect().width, 8 + 60 + 4 + 90 + 4 + 30 + 12, 0.01f);
    ExpectPlaced(buttons[2], {8 + 60 + 4 + 90 + 4, 0, 30, 80}, "third button");

    // A button hidden or removed, or one added, re-lays the bar in the next frame.
    buttons[1]->SetActive(false);
    rt.Step(1.0f / 60.0f);
    EXPECT_NEAR(Rect(bar)->rect().width, 8 + 60 + 4 + 30 + 12, 0.01f);
    ExpectPlaced(buttons[2], {8 + 60 + 4, 0, 30, 80}, "third button after the second hid");
    GameObject* added = Child(bar, {0, 0}, {50, -1});
    rt.Step(1.0f / 60.0f);
    EXPECT_NEAR(Rect(bar)->rect().width, 8 + 60 + 4 + 30 + 4 + 50 + 12, 0.01f);
    ExpectPlaced(added, {8 + 60 + 4 + 30 + 4, 0, 50, 80}, "added button");
    Object::Destroy(buttons[0]);
    rt.Step(1.0f / 60.0f);
    rt.Step(1.0f / 60.0f);
    EXPECT_NEAR(Rect(bar)->rect().width, 8 + 30 + 4 + 50 + 12, 0.01f);
    // A layout element that asks to be left out is.
    added->GetComponent<LayoutElement>()->ignoreLayout = true;
    LayoutRebuilder::MarkLayoutForRebuild(Rect(added));
    rt.Step(1.0f / 60.0f);
    EXPECT_NEAR(Rect(bar)->rect().width, 8 + 30 + 12, 0.01f);
}

TEST_F(LayoutGroupTest, AListThatFitsItsRowsGrowsWithTheRowsNestedGroupsReport) {
    // A list whose rows are groups themselves: each row stacks two lines of 20 with 2 between.
    GameObject* list = Panel({300, 10});
    auto* g = list->AddComponent<VerticalLayoutGroup>();
    g->spacing = 6;
    g->padding = {0, 0, 4, 4};
    g->childForceExpandHeight = false;
    list->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
    std::vector<GameObject*> rows;
    for (int32_t i = 0; i < 3; ++i) {
        GameObject* row = Child(list, {0, 0});
        auto* inner = row->AddComponent<VerticalLayoutGroup>();
        inner->spacing = 2;
        inner->childForceExpandHeight = false;
        Child(row, {0, 0}, {-1, 20});
        Child(row, {0, 0}, {-1, 20});
        rows.push_back(row);
    }
    Layout(list);
    EXPECT_NEAR(Rect(list)->rect().height, 4 + 3 * 42 + 2 * 6 + 4, 0.01f);
    ExpectPlaced(rows[2], {0, 4 + 2 * 48, 300, 42}, "last row");
    // The lines inside the last row are placed inside its final box.
    ExpectPlaced(rows[2]->transform()->GetChild(1)->gameObject(), {0, 22, 300, 20}, "second line");
    // The minimum fit: the lines declare no minimum, so a row needs only its inner spacing.
    list->GetComponent<ContentSizeFitter>()->verticalFit = FitMode::MinSize;
    Layout(list);
    EXPECT_NEAR(Rect(list)->rect().height, 4 + 3 * 2 + 2 * 6 + 4, 0.01f);
}

// A 340-wide grid (padding 10 all round), cells 100 × 100, spacing 10: three columns fit.
TEST_F(LayoutGroupTest, AGridFillsRowsByItsConstraintAndAFitterMakesItTallEnough) {
    struct Case {
        const char* what;
        GridConstraint constraint;
        int32_t count;
        TextAnchor alignment;
        int32_t children;
        int32_t columns, rows;
        float startLeft;  // where the first column starts
    } cases[] = {
        {"as many columns as fit", GridConstraint::Flexible, 0, TextAnchor::UpperLeft, 7, 3, 3, 10},
        {"fixed two columns", GridConstraint::FixedColumnCount, 2, TextAnchor::UpperLeft, 7, 2, 4, 10},
        {"fixed two rows", GridConstraint::FixedRowCount, 2, TextAnchor::UpperLeft, 7, 4, 2, 10},
        {"two cards centred", GridConstraint::Flexible, 0, TextAnchor::UpperCenter, 2, 3, 1,
         10 + (320 - 210) / 2.0f},
        {"a single card centred", GridConstraint::FixedColumnCount, 3, TextAnchor::MiddleCenter, 1, 3, 1,
         10 + (320 - 100) / 2.0f},
    };
    for (const Case& c : cases) {
        GameObject* grid = Panel({340, 10});
        auto* g = grid->AddComponent<GridLayoutGroup>();
        g->padding = {10, 10, 10, 10};
        g->cellSize = {100, 100};
        g->spacing = {10, 10};
        g->constraint = c.constraint;
        g->constraintCount = c.count;
        g->childAlignment = c.alignment;
        grid->AddComponent<ContentSizeFitter>()->verticalFit = FitMode::PreferredSize;
        std::vector<GameObject*> cards;
        for (int32_t i = 0; i < c.children; ++i)
            cards.push_back(Child(grid, {30, 30}));
        Layout(grid);
        int32_t columns = 0, rows = 0;
        g->GridShape(columns, rows);
        EXPECT_EQ(columns, c.columns) << c.what;
        EXPECT_EQ(rows, c.rows) << c.what;
        EXPECT_NEAR(Rect(grid)->rect().height, 20 + 100 * c.rows + 10 * (c.rows - 1), 0.01f) << c.what;
        for (int32_t i = 0; i < c.children; ++i) {
            const float col = static_cast<float>(i % c.columns), row = static_cast<float>(i / c.columns);
            ExpectPlaced(cards[i], {c.startLeft + 110 * col, 10 + 110 * row, 100, 100},
                         std::string(c.what) + ", card " + std::to_string(i));
        }
        Object::DestroyImmediate(grid);
    }
}

TEST_F(LayoutGroupTest, DegenerateGridsLayOutWithoutDividingByZero) {
    GameObject* grid = Panel({340, 340});
    auto* g = grid->AddComponent<GridLayoutGroup>();
    g->cellSize = {0, 0};
    g->spacing = {0, 0};
    for (int32_t i = 0; i < 4; ++i)
        Child(grid, {30, 30});
    Layout(grid);
    int32_t columns = 0, rows = 0;
    g->GridShape(columns, rows);
    EXPECT_EQ(columns, 4);  // zero-wide cells all fit on one row
    EXPECT_EQ(rows, 1);
    g->cellSize = {100, 100};
    g->constraint = GridConstraint::FixedRowCount;
    g->constraintCount = 3;
    Object::DestroyImmediate(grid->transform()->GetChild(3)->gameObject());
    Object::DestroyImmediate(grid->transform()->GetChild(2)->gameObject());
    Object::DestroyImmediate(grid->transform()->GetChild(1)->gameObject());
    Layout(grid);
    g->GridShape(columns, rows);
    EXPECT_EQ(columns, 1);
    EXPECT_EQ(rows, 3);  // a fixed row count is the grid's height even when rows stay empty
    EXPECT_NEAR(g->PreferredSize(1), 300, 0.01f);
}

}  // namespace
