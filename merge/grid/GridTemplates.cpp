/*
 * Builds the merge grid's templates in code and registers each builder under its id. Small helpers
 * make the recurring pieces (sprites, marks, bursts, pictures and captions), and the larger
 * builders join them into cells, items and the locked-cell panel. Components get their child
 * objects assigned here, so every field a component uses at run time must be filled by its
 * builder. Drawing order comes from the constants in the header and decides what covers what.
 */
#include "merge/grid/GridTemplates.h"

#include "framework/visuals/Palette.h"

#include "engine/core/GameObject.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/contextui/ContextUIAttacher.h"
#include "framework/data/DataLoader.h"
#include "framework/ui/UIArt.h"
#include "framework/ui/UIBuilder.h"
#include "framework/visuals/Icons.h"
#include "framework/visuals/ParticleBurst.h"
#include "merge/art/GridArt.h"
#include "merge/grid/CellLockedContextUI.h"
#include "merge/grid/GridCell.h"
#include "merge/grid/GridConfig.h"
#include "merge/grid/MergeGridItem.h"

namespace tf {

using engine::Color;
using engine::GameObject;
using Look = engine::ParticleLook;
using engine::Vec2;
using engine::Vec3;

namespace {

using namespace Palette;

constexpr Vec2 kCentre{0.5f, 0.5f};

// A null parent makes the sprite a root object, which is how the lock template uses it.
GameObject* Sprite(const char* name, engine::Transform* parent, const std::string& picture, int order) {
    GameObject* object = GameObject::Create(name, parent);
    auto* sprite = object->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = GridArt::Get(picture);
    sprite->sortingOrder = order;
    return object;
}

GameObject* Cell() {
    GameObject* root = GameObject::Create(GridTemplates::kCell);
    // Flat, one unit square and 0.1 deep, so it reaches from -0.05 to 0.05 around the ground.
    root->AddComponent<engine::BoxCollider>()->size = {1, 1, 0.1f};
    auto* cell = root->AddComponent<GridCell>();
    // A cell can be selected but never picked up.
    cell->CanDrag = false;
    // Both shades are built into the one template, light in slot 0 and dark in slot 1, so no
    // second cell template is needed.
    cell->Renders[0] =
        Sprite("RenderLight", &root->GetTransform(), "grid_cell_light", GridTemplates::kCellOrder);
    cell->Renders[1] =
        Sprite("RenderDark", &root->GetTransform(), "grid_cell_dark", GridTemplates::kCellOrder);
    auto* attacher = root->AddComponent<ContextUIAttacher>(GridTemplates::kLockedPanel);
    attacher->AutoAttach = false;
    cell->ContextUIAttacher = attacher;
    return root;
}

// Shared by both kinds of item, which differ only in their component class and in whether they can
// be dragged.
template <class Item>
GameObject* ItemTemplate(const char* name, bool draggable) {
    GameObject* root = GameObject::Create(name);
    // Thicker towards the camera than a cell, so the item is hit first.
    auto* box = root->AddComponent<engine::BoxCollider>();
    box->size = {1, 1, 0.6f};
    // With a depth of 0.6 the box spans -0.5 to 0.1 along z, while a cell's front is at -0.05; the
    // item's front therefore lies 0.45 nearer to the camera.
    box->center = {0, 0, -0.2f};
    auto* item = root->AddComponent<Item>();
    item->CanDrag = draggable;
    item->OnSelectSFX = "pop";
    // The cog is only a starting picture: Initialise replaces it with the icon of the item's data
    // unless LoadRenderImageFromData is off.
    item->Render = Sprite("Render", &root->GetTransform(), "icon_cog", GridTemplates::kItemOrder);
    return root;
}

// A mark laid over a cell: its picture is one cell across at the root's scale 1.
GameObject* Mark(const char* name, int order) {
    GameObject* root = GameObject::Create(name);
    // The name serves as the picture's id too, so a mark's template id must also exist in the grid
    // art.
    GameObject* picture = Sprite("Render", &root->GetTransform(), name, order);
    // The cell size goes on the child, leaving the root's scale free: the highlight controller
    // animates the root from 1.5 to 1 and would otherwise overwrite it.
    picture->GetTransform().SetLocalScale(Vec3::One() * GridConfig::Instance().CellSize);
    return root;
}

// Bursts use order 60, above resting items at 10 and a dragged item at 40.
GameObject* Burst(const char* name, const Look& look, float lifetime, float size) {
    return MakeParticleBurst(name, look, lifetime, size, GridTemplates::kEffectOrder);
}

engine::Image* Picture(const char* name, engine::Transform& parent, Vec2 size, Vec2 at,
                       engine::PicturePtr sprite) {
    auto* image = UIBuilder::Image(name, parent, kCentre, size, at, Color::White(), std::move(sprite));
    // Pictures ignore the pointer, so a coin lying on the purchase button doesn't swallow the
    // press.
    image->raycastTarget = false;
    image->preserveAspect = true;
    return image;
}

// Starts empty; the price captions are handed to the widget through PurchasePrice, and the locked
// caption gets its text here.
engine::Text* Caption(engine::Transform& parent, Vec2 size, Vec2 at, float fontSize) {
    auto* text = UIBuilder::Label("Text", parent, kCentre, size, at, "", fontSize);
    text->bold = true;
    text->wrap = false;
    text->raycastTarget = false;
    return text;
}

// The price tag in the cell, and above it the card a selected cell opens.
GameObject* LockedPanel() {
    GameObject* root = GameObject::Create(GridTemplates::kLockedPanel);
    root->AddComponent<engine::RectTransform>()->sizeDelta = {150, 60};
    auto* widget = root->AddComponent<CellLockedContextUI>();
    auto* container = UIBuilder::Stretched("Container", root->GetTransform());
    widget->Container = &container->GetGameObject();
    engine::Transform& c = container->GetTransform();
    engine::PicturePtr coin = Utils::GetIcon("icon_soft_currency");

    // The corner radius of 26 is half the height of 52, which gives the tag fully round ends.
    Vec2 tagSize{132, 52};
    auto* tag = UIBuilder::Image("PriceIdleContainer", c, kCentre, tagSize, {0, -30}, Color::White(),
                                 UIArt::Rounded(tagSize, 26, kOutline.WithAlpha(0.85f), kGold, 3));
    tag->raycastTarget = false;
    widget->PriceIdleContainer = &tag->GetGameObject();
    widget->IdleCanvasGrounp = tag->GetGameObject().AddComponent<engine::CanvasGroup>();
    // The whole tag lets the pointer through, so it can't block the cell beneath it.
    widget->IdleCanvasGrounp->blocksRaycasts = false;
    Picture("Coin", tag->GetTransform(), {36, 36}, {-38, 0}, coin);
    // PurchasePrice collects two captions, this one in the tag and a larger one on the button, so
    // both must be kept to the same price.
    widget->PurchasePrice.emplace_back(Caption(tag->GetTransform(), {80, 44}, {18, 0}, 30));
    // Anchored to the tag's top right corner and pushed 4 units outwards both ways.
    auto* dot = UIBuilder::Image("Notification", tag->GetTransform(), {1, 1}, {22, 22}, {4, 4},
                                 Color::White(), UIArt::Disc(22, kWarning, Color::White(), 2));
    dot->raycastTarget = false;
    widget->Notification = &dot->GetGameObject();

    Vec2 cardSize{250, 150};
    // Centred at 110 with a height of 150, the card reaches from 35 to 185. The tag ends at -4, so
    // 39 units stay clear between them.
    auto* card =
        UIBuilder::Image("MaximisedContainer", c, kCentre, cardSize, {0, 110}, Color::White(),
                         UIArt::Rounded(cardSize, 24, Color::Hex(0x2A3242, 0.95f), Color::Hex(0x4B5873), 4));
    widget->MaximisedContainer = &card->GetGameObject();
    engine::Transform& k = card->GetTransform();

    // This group and the locked one below fill the same card, one for buying and one for the
    // refusal, so they overlap if both are active.
    auto* buy = UIBuilder::Element("PurchaseMaxmimisedContainer", k, kCentre, cardSize);
    widget->PurchaseMaxmimisedContainer = &buy->GetGameObject();
    engine::Button* button =
        UIBuilder::Button("PurchaseButton", buy->GetTransform(), kCentre, {210, 100}, {}, "", kGain);
    widget->PurchaseButton = button;
    // The button's own label is hidden because a coin and a separate price caption take its place.
    if (auto* label = button->GetComponentInChildren<engine::Text>()) label->GetGameObject().SetActive(false);
    Picture("Coin", button->GetTransform(), {52, 52}, {-60, 0}, coin);
    widget->PurchasePrice.emplace_back(Caption(button->GetTransform(), {120, 70}, {28, 0}, 44));

    auto* cant = UIBuilder::Element("CantPurchaseMaximisedContainer", k, kCentre, cardSize);
    widget->CantPurchaseMaximisedContainer = &cant->GetGameObject();
    Picture("Lock", cant->GetTransform(), {60, 60}, {0, 26}, GridArt::Get("cell_lock"));
    // The text is looked up when the panel is built, in the language loaded at that moment.
    Caption(cant->GetTransform(), {230, 50}, {0, -40}, 34)->text =
        DataLoader::Instance().GetLocalized("UI.Locked");
    return root;
}

} // namespace

// Each id is bound to a function that builds the object. The grid's layers run from cells at 0
// through merge marks at 2, locks at 5 and highlights at 8 to items at 10, so an item stays
// visible on a marked cell.
void GridTemplates::Register(engine::Templates& templates) {
    templates.Register(kCell, Cell);
    templates.Register(kMergeItem, [] { return ItemTemplate<MergeGridItem>(kMergeItem, true); });
    // The static kind uses the plain item class, which has no merging of its own, and can't be
    // dragged.
    templates.Register(kStaticItem, [] { return ItemTemplate<GridItem>(kStaticItem, false); });
    templates.Register(kCellLock, [] { return Sprite(kCellLock, nullptr, kCellLock, kLockOrder); });
    templates.Register(kCellHighlight, [] { return Mark(kCellHighlight, kHighlightOrder); });
    templates.Register(kPotentialMerge, [] { return Mark(kPotentialMerge, kHighlightOrder); });
    templates.Register(kMergeMark, [] { return Mark(kMergeMark, kMarkOrder); });
    using Shape = Look::Shape;
    using Motion = Look::Motion;
    templates.Register(kMergeBurst, [] {
        return Burst(kMergeBurst,
                     {Shape::Spark, Motion::Outward, 0, 20, 5, 0.2f, 0.14f, Color::Hex(0xFFE08A)}, 0.5f,
                     1.2f);
    });
    templates.Register(kImpactDust, [] {
        return Burst(kImpactDust,
                     {Shape::Dot, Motion::Outward, 0, 8, 1.6f, 0.3f, 0.12f, Color::Hex(0xB8BEC8, 0.7f)},
                     0.35f, 1);
    });
    templates.Register(kCellUnlock, [] {
        return Burst(kCellUnlock, {Shape::Spark, Motion::Outward, 0, 16, 4, 0.3f, 0.12f, kGold}, 0.5f, 1.5f);
    });
    // The largest and longest of the bursts: size 3 for 1.2 seconds, against 1.5 for half a second
    // when a single cell unlocks.
    templates.Register(kGridUnlock, [] {
        return Burst(kGridUnlock, {Shape::Star, Motion::Outward, 0, 28, 6, 0.5f, 0.35f, kGold}, 1.2f, 3);
    });
    templates.Register(kLockedPanel, LockedPanel);
}

std::vector<ContextUIMap> GridTemplates::ContextEntries() {
    // The same id fills both fields, and the cell's attacher is built with it too, so the three
    // have to change together.
    return {{kLockedPanel, kLockedPanel}};
}

} // namespace tf
