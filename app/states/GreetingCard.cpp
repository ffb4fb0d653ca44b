/*
 * Builds a screen where a white card is decorated with a frame, movable pictures and greetings, a
 * photo and free-hand strokes, then rendered and shared as a PNG. Category buttons refill one
 * shared list; choosing an item sets the frame, changes the pen or loads a picture that becomes a
 * piece. Touches on a piece move or resize it, while touches on the card or the empty screen go to
 * a nearby held piece or to drawing. A per-frame step hides the idle list and delete signs and
 * pulses new pieces. The handlers rely on the nodes having been built, and release forgets them.
 */
#include "states/GreetingCard.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <type_traits>

#include "GreetingCards.h"
#include "MainP/AppSettings.h"
#include "MainP/ExitFlow.h"
#include "MainP/Game.h"
#include "MainP/ScreenRegistry.h"
#include "Objects/GreetingCardElement.h"
#include "Objects/GreetingCardGreeting.h"
#include "Objects/GreetingCardPicture.h"
#include "Objects/ImageFromCamera.h"
#include "managers/PlayGenericSound.h"

namespace {

// The constant exists for its initialiser: the add call runs during static initialization and puts
// this screen in the registry under its id.
const bool registered = ScreenRegistry::add<GreetingCard>({
    .id = Game::GREETINGCARD,
    .backgroundLoop = "backSound",
    .home = ScreenCard::Home::Map,
});

namespace R = GreetingCardRules;
namespace gc = greetingcards;

constexpr const char* kDir = "/GeneralAssets/greetingCards/";
constexpr const char* kShareText = "ברכה מחבר שלומד קריאה וכתיבה";

// The list, in card widths and heights: just inside the card's left edge.
constexpr float kListInset = 0.01f, kListTop = 0.01f;  // of boardW / boardH
// kListH multiplies the card's height and the other three its width, so the items keep their
// proportion to the list's width when the card's shape changes.
constexpr float kListW = 0.11f, kListH = 0.98f, kItem = 0.09f, kGap = 0.03f;
constexpr float kThumb = 0.06f, kColourThumb = 0.08f;
// Hidden, only a sliver of the list shows beyond the left panel.
constexpr float kPanelW = 0.15f;     // of W
constexpr float kListSliver = 0.02f;  // of boardW
// The left column's category buttons and the right column's buttons, in stage units.
constexpr float kCategoryW = 0.085f, kCategoryX = 0.068f;
constexpr float kCategoryY[4] = {0.2f, 0.4f, 0.6f, 0.8f};
constexpr float kHighlight = 1.18f;  // of a category button, and of the erase button for the sponge's mark
constexpr float kSideX = 0.955f, kSideW = 0.075f, kShareW = 0.088f;
constexpr float kCameraY = 0.2f, kShareY = 0.5f, kEraseY = 0.8f;
constexpr float kBorder = 0.028f;  // of H: the border ribbon's thickness
// The frame box inside the card.
constexpr float kFrameX = 0.002f, kFrameW = 0.995f, kFrameH = 0.98f;
// The shared picture: the card's rectangle, a little deeper than the card, scaled down.
constexpr float kShareDepth = 1.01f;
// For a card 1000 by 600, the rectangle copied is 1000 by 606 and the shared picture comes to
// about 700 by 424.
constexpr double kShareScale = 0.7;
constexpr double kListScrollSeconds = 2;
constexpr int kScrollToItem = 5;  // item 6
constexpr double kLoadPatienceMs = 5000;  // a picture that has not come by then counts as failed
// A second finger that comes down this near a piece held by one finger joins that piece: a hand
// pinching a small piece puts its fingers 80 to 150 px apart, often one off the piece.
constexpr float kPinchReach = 0.12f;  // of W, around the piece

// What the grown-up is told about photos (in logical order: the alert lays the text out itself).
const char* const kAlertButton = "אישור";
const char* const kNoCameraTitle = "אין מצלמה";
const char* const kNoCameraMessage = "לא נמצאה מצלמה במכשיר הזה.";
// This has to be a std::string: tapCamera joins it after kNoCameraMessage with +, and two plain
// character pointers cannot be added.
const std::string kPutPhotoIn = "\nכדי להוסיף תמונה לכרטיס, שימו קובץ PNG או JPEG (עד 64MB) בתיקייה:\n";
const char* const kPhotoRefusedTitle = "התמונה לא נפתחה";
const char* const kPhotoNotAPicture = "אפשר להוסיף רק תמונות PNG או JPEG.";
const char* const kPhotoTooLarge = "התמונה גדולה מדי. נסו תמונה קטנה יותר.";
const char* const kPhotoDamaged = "הקובץ פגום ואי אפשר לפתוח אותו.";

const char* const kShareFailedTitle = "הכרטיס לא נשמר";
const std::string kShareFailedMessage = "אי אפשר לכתוב בתיקייה:\n";

const char* const kCategories[4] = {"frame", "elementsButton", "greetingButton", "colorButton"};
// This runs parallel to kCategories and kCategoryY, so an index means the same button in all
// three. Only the first entry differs in its text: the category is "frame" while its texture is
// "frameButton".
const char* const kCategoryTextures[4] = {"frameButton", "elementsButton", "greetingButton", "colorButton"};

}  // namespace

GreetingCard::GreetingCard(Game& game) : StagedScreen(game, Game::GREETINGCARD) {
    // The class has its own member called name, which hides the node's, so the node's label needs
    // the qualified form. The plain name on the next line holds the current category and is set
    // before build because buildPieces fills the first list from it.
    engine::Node::name = "GreetingCard";
    name = "elementsButton";
    game_.playSound->PlaySoundNow("greetings/Greetings");
    build({std::string(kDir) + "backGround.png", kDir, "atlas"});
}

// Defaulted here and not in the header, where ImageFromCamera is only declared: destroying the
// unique_ptr to it needs the complete type, which this file includes.
GreetingCard::~GreetingCard() = default;

// Creates the nodes from the back to the front, so the order of the add calls matters. The left
// panel comes after the list, for example, so that a list slid to the left can lie beneath it.
void GreetingCard::buildPieces() {
    card_ = R::card(W(), H());
    radius = R::kRadius * W();

    white_ = add<engine::Quad>(card_.w, card_.h, engine::Color::rgb(0xffffff));
    white_->name = "card";
    white_->x = card_.x;
    white_->y = card_.y;

    const float t = kBorder * H();
    // Each ribbon is centred on an edge of the card, and its length gets an extra t so the corners
    // are covered. With H at 1000, t is 28, so a ribbon reaches 14 outside the card and 14 inside.
    auto borderImage = [&](const char* texture, float x, float y, float w, float h) {
        auto* b = add<engine::Image>(tex(texture));
        b->name = texture;
        b->touchable = false;
        b->x = x;
        b->y = y;
        b->setSize(w, h);
        return b;
    };
    engine::Image* right = borderImage("boardRight", card_.right() - t / 2, card_.y - t / 2, t, card_.h + t);

    engine::ScrollList::Style style;
    style.skin = tex("addElement");
    style.selectedSkin = tex("frameTOButtonAddElement");
    style.width = kListW * card_.w;
    style.height = kListH * card_.h;
    style.itemSize = kItem * card_.w;
    style.gap = kGap * card_.w;
    list_ = add<engine::ScrollList>(game_.engine.timers, style);
    list_->name = "itemList";
    list_->x = card_.x + kListInset * card_.w;
    list_->y = card_.y + kListTop * card_.h;
    // The list counts from 0, while items, their textures and their picture files are numbered
    // from 1. Index 0 therefore arrives in chooseItem as item 1.
    list_->onSelect = lifetime().bind<int>([this](int i) { chooseItem(i + 1); });
    // Any touch on the list, in whatever phase, restarts the countdown, so the list does not slide
    // away while a finger is moving on it. When it is hidden, a new touch on the visible sliver
    // brings it back.
    list_->onTouch = [this](const engine::TouchEvent& e) {
        timerHideList = R::kHideListFrames;
        if (listHidden_ && e.phase == engine::TouchPhase::Began) bringListBack();
        e.stopPropagation();
    };
    fillList(name);

    // cy and kSideX give the button's centre, and both sides are taken from W, so it is square. A
    // width of 0.075 around 0.955 spans 0.9175 to 0.9925 of W.
    auto sideButton = [&](const char* texture, float cy, float w, void (GreetingCard::*tap)()) {
        auto* b = add<engine::Button>(tex(texture), [this, tap] { (this->*tap)(); });
        b->name = texture;
        b->setSize(w * W(), w * W());
        b->x = kSideX * W() - b->width() / 2;
        b->y = cy * H() - b->height() / 2;
        return b;
    };
    camera_ = sideButton("cameraButton", kCameraY, kSideW, &GreetingCard::tapCamera);
    share_ = sideButton("sendYourGreetingCardBack", kShareY, kShareW, &GreetingCard::tapShare);
    erase_ = sideButton("deleteButoon", kEraseY, kSideW, &GreetingCard::erase);

    leftPanel_ = add<engine::Quad>(kPanelW * W(), H(), engine::Color::rgb(gc::kPaper));
    leftPanel_->name = "leftPanel";

    engine::Image* left = borderImage("boardLeft", card_.x - t / 2, card_.y - t / 2, t, card_.h + t);
    engine::Image* down = borderImage("boardDown", card_.x - t / 2, card_.bottom() - t / 2, card_.w + t, t);
    engine::Image* up = borderImage("boardUp", card_.x - t / 2, card_.y - t / 2, card_.w + t, t);
    // raiseListAndBorder raises these in this order, so the bottom ribbon ends up above the others
    // where they meet at the corners.
    border_ = {up, left, right, down};

    for (int i = 0; i < 4; ++i) {
        const std::string category = kCategories[i];
        // The category is captured by copy because the handler outlives this turn of the loop.
        auto* b = add<engine::Button>(tex(kCategoryTextures[i]), [this, category] { showList(category); });
        b->name = kCategoryTextures[i];
        b->setSize(kCategoryW * W(), kCategoryW * W());
        b->x = kCategoryX * W() - b->width() / 2;
        b->y = kCategoryY[i] * H() - b->height() / 2;
        categories_.push_back(b);
    }
    highlight_ = add<engine::Image>(tex("frameTOButoons"));
    highlight_->name = "frameTOButoons";
    highlight_->touchable = false;
    highlight_->setSize(kHighlight * kCategoryW * W(), kHighlight * kCategoryW * W());
    // Index 1 is "elementsButton", the category the constructor puts in name. The mark and the
    // first list have to be changed together.
    highlight_->x = categories_[1]->x + categories_[1]->width() / 2 - highlight_->width() / 2;
    highlight_->y = categories_[1]->y + categories_[1]->height() / 2 - highlight_->height() / 2;
    spongeMark_ = add<engine::Image>(tex("frameTOButoons"));
    spongeMark_->name = "spongeMark";
    spongeMark_->touchable = false;
    spongeMark_->setSize(kHighlight * erase_->width(), kHighlight * erase_->height());
    spongeMark_->x = erase_->x + erase_->width() / 2 - spongeMark_->width() / 2;
    spongeMark_->y = erase_->y + erase_->height() / 2 - spongeMark_->height() / 2;
    spongeMark_->visible = false;

    drawing_ = add<engine::StrokeLayer>();
    drawing_->name = "drawing";
    // The layer lies over the card, so it must not take touches itself: the handler below
    // recognises a drawing touch by the node under the finger.
    drawing_->touchable = false;
    drawing_->lineStyle(radius, engine::Color::rgb(gc::kPenColors[0]));

    // Drawing: touches that begin on the white card or on the empty screen around it (the card's
    // own pieces, buttons and the list keep theirs).
    onTouch = [this](const engine::TouchEvent& e) {
        engine::Node* t = e.target;
        if (!(t == white_ || t == leftPanel_ || t == this || (t && t->name == "screenShield") ||
              (frameAround && t == frameAround)))
            return;
        // A finger landing beside a held piece is offered to that piece before it can draw.
        // Without this, the second finger of a pinch that misses a small piece would leave a
        // stroke on the card.
        if (e.phase == engine::TouchPhase::Began) {
            if (GreetingCardPiece* held = heldPieceNear(e.stage)) {
                routed_[e.id] = {held, held->lifetime().watch()};
                touchPiece(*held, e);
                return;
            }
        } else if (auto it = routed_.find(e.id); it != routed_.end()) {
            // The entry is copied because erasing it invalidates the iterator. The piece may have
            // been removed while this finger was still down, so its pointer is used only if the
            // lifetime token is still alive. The touch is used up either way and never turns into
            // drawing halfway.
            const Routed r = it->second;
            if (e.phase == engine::TouchPhase::Ended) routed_.erase(it);
            if (!r.alive.expired()) touchPiece(*r.piece, e);
            return;
        }
        draw(e);
    };
}

// --- the lists -------------------------------------------------------------------------------------

void GreetingCard::raiseListAndBorder() {
    if (!list_) return;
    // A hidden list stays under the panel, or its items would cover the category buttons.
    if (!listHidden_) moveToTop(list_);
    // The border goes up after the list, so the ribbons stay above its items.
    for (auto* b : border_) moveToTop(b);
}

void GreetingCard::fillList(const std::string& category) {
    // The defaults serve the elements category and any name not matched below. Texture names are
    // the prefix and a number from 1, so greetings use "greeting1", "greeting2" and so on.
    std::string prefix = "element";
    int count = gc::kElements;
    float thumb = kThumb;
    if (category == "frame") prefix = "frame", count = gc::kFrames;
    if (category == "greetingButton") prefix = "greeting", count = gc::kGreetings;
    if (category == "colorButton") prefix = "color", count = gc::kColors, thumb = kColourThumb;
    std::vector<engine::TextureRegion> pictures;
    for (int n = 1; n <= count; ++n) pictures.push_back(tex(prefix + std::to_string(n)));
    list_->setItems(std::move(pictures), thumb * card_.w);
    // The first fill, from buildPieces, happens before the sponge mark is created, and showPen
    // uses that mark without a check.
    if (spongeMark_) showPen();
}

void GreetingCard::showList(const std::string& category) {
    bringListBack();
    // tapShare switches the list off through visible, which bringListBack does not touch. Choosing
    // a category is what shows it again after sharing.
    list_->visible = true;
    // The position in kCategories is also the button's index. A name that is not found gives 4,
    // the number of buttons, and the highlight then stays where it is.
    const size_t i = size_t(std::find(std::begin(kCategories), std::end(kCategories), category) - std::begin(kCategories));
    if (i < categories_.size()) {
        highlight_->x = categories_[i]->x + categories_[i]->width() / 2 - highlight_->width() / 2;
        highlight_->y = categories_[i]->y + categories_[i]->height() / 2 - highlight_->height() / 2;
    }
    // This must come before fillList, which ends in showPen: that reads name to decide whether the
    // items now in the list are colours to be marked.
    name = category;
    fillList(category);
    list_->scrollToItem(kScrollToItem, kListScrollSeconds);
}

void GreetingCard::bringListBack() {
    list_->x = card_.x + kListInset * card_.w;
    list_->interactive = true;
    // Cleared before raiseListAndBorder, which leaves a hidden list where it is in the stack.
    listHidden_ = false;
    timerHideList = R::kHideListFrames;
    raiseListAndBorder();
}

void GreetingCard::hideList() {
    // Places the list by its right edge. With W at 1000 and a card 700 wide, that edge lands at
    // 150 + 14 = 164, so 14 units show beyond the panel.
    list_->x = kPanelW * W() + kListSliver * card_.w - list_->width();
    // The list goes above the panel first so that taking it out again does not shift the panel's
    // index. Put in at that index, it then lands directly beneath the panel.
    moveToTop(list_);
    setChildIndex(list_, childIndex(leftPanel_));  // under the panel, the buttons and the border
    list_->interactive = false;
    listHidden_ = true;
}

void GreetingCard::chooseItem(int n) {
    itemNow = n;
    game_.playSound->PlaySoundNow("greetings/selectElement");
    timerHideList = R::kHideListFrames;
    if (name == "frame") {
        chooseFrame(n);
    } else if (name == "colorButton") {
        penColour(n);
    } else {
        setPainting(false);
        const bool greeting = name == "greetingButton";
        if (!alowLoadElement) return;  // one piece at a time: a choice made meanwhile is dropped
        // While this is false, further element and greeting choices are dropped. makePiece sets it
        // back when the picture arrives, and the failure callback in loadPiecePicture does so
        // otherwise, so every way a load can end must reach one of the two.
        alowLoadElement = false;
        loadPiecePicture(std::string(kDir) + (greeting ? "greeting/greeting" : "elements/element") + std::to_string(n) +
                             ".png",
                         greeting);
    }
}

// --- frames and pieces' pictures -----------------------------------------------------------------

void GreetingCard::loadCardPicture(const std::string& path, std::function<void(std::shared_ptr<engine::Texture>)> done,
                                   std::function<void()> failed) {
    auto& assets = game_.engine.assets;
    // A missing file fails before this call returns. Callers therefore clear their alowLoad flag
    // first: clearing it afterwards would undo the reset made by failed and block later choices.
    if (!assets.exists(path)) {
        failed();
        return;
    }
    // The loader answers only when it has a file; a damaged one, or none in time, is a failure.
    auto settled = std::make_shared<bool>(false);
    // The bytes and the timer below race, and the shared flag lets only the first one act. Bytes
    // that come after 6000 ms are ignored, since failed already ran at 5000, so no unexpected
    // piece appears after the choice was given up.
    assets.loadBytes(path, lifetime(), [this, settled, done, failed](std::string bytes) {
        if (*settled) return;
        *settled = true;
        auto texture = game_.engine.assets.decodeTexture(bytes);
        if (texture) done(std::move(texture));
        else failed();
    });
    // The timer is not cancelled when the load succeeds; it fires later, finds the flag set and
    // does nothing.
    game_.engine.timers.after(kLoadPatienceMs, lifetime(), [settled, failed] {
        if (*settled) return;
        *settled = true;
        failed();
    });
}

void GreetingCard::chooseFrame(int n) {
    setPainting(false);
    // The rule gets the item, whether a frame is showing and whether one is still loading. The
    // Hide branch uses frameAround without a check, so the rule may answer Hide only when a frame
    // is showing.
    switch (R::chooseFrame(n, frameAround && frameAround->visible, !alowLoadFrame)) {
        case R::FrameChoice::Hide:
            frameAround->visible = false;
            return;
        case R::FrameChoice::Ignore:
            return;
        case R::FrameChoice::Load:
            break;
    }
    alowLoadFrame = false;
    loadCardPicture(
        std::string(kDir) + "frames/frame" + std::to_string(n) + ".png",
        [this](std::shared_ptr<engine::Texture> t) { frameArrived(std::move(t)); },
        [this, n] {
            // Let the kind be chosen again, this item too.
            alowLoadFrame = true;
            // The mark is removed only if the frame list is still shown with this item selected.
            // Index 2 is frame 3 here, but in another list it is a different item whose mark must
            // stay.
            if (name == "frame" && list_->selectedIndex() == n - 1) list_->setSelectedIndex(-1);
        });
}

void GreetingCard::frameArrived(std::shared_ptr<engine::Texture> texture) {
    alowLoadFrame = true;
    frameTexture_ = std::move(texture);  // the old picture goes with its last reference
    auto region = engine::TextureRegion::whole(frameTexture_, "frameAround");
    // One node serves all the frames. Only a newly added one lands on top of the stack, so only
    // then do the list and border have to be raised over it.
    if (!frameAround) {
        frameAround = add<engine::Image>(region);
        frameAround->name = "frameAround";
        frameAround->touchable = false;
        raiseListAndBorder();
    } else {
        frameAround->setTexture(region);
    }
    frameAround->scaleX = frameAround->scaleY = 1;
    frameAround->x = card_.x + kFrameX * card_.w;
    frameAround->y = card_.y;
    frameAround->setSize(kFrameW * card_.w, kFrameH * card_.h);
    frameAround->visible = true;
}

void GreetingCard::loadPiecePicture(const std::string& path, bool greeting) {
    // The item and category are copied now because the user may choose something else during the
    // load. A failure must be compared with what was asked for, not with what is current when it
    // is reported.
    const int item = itemNow;
    const std::string category = name;
    loadCardPicture(
        path,
        [this, greeting](std::shared_ptr<engine::Texture> t) {
            if (greeting) setGreeting(std::move(t));
            else setElement(std::move(t));
        },
        [this, item, category] {
            alowLoadElement = true;
            if (name == category && list_->selectedIndex() == item - 1) list_->setSelectedIndex(-1);
        });
}

template <class Piece>
Piece* GreetingCard::makePiece(std::vector<Piece*>& pieces, std::shared_ptr<engine::Texture> texture) {
    // The size before the push is the new piece's slot, and the piece keeps it as its
    // elementIndex. Slots are not reused after a deletion, so the number stays right for the
    // piece's whole life.
    auto* p = add<Piece>(int(pieces.size()), std::move(texture), tex("x"), R::kPieceW * W(), R::kSignW * W());
    p->name = std::string(std::is_same_v<Piece, GreetingCardElement> ? "elementPiece" : "greetingPiece") +
              std::to_string(pieces.size());
    p->x = 0.5f * W();
    p->y = 0.5f * H();
    p->onPieceTouch = [this](GreetingCardPiece& piece, const engine::TouchEvent& e) { touchPiece(piece, e); };
    p->onSign = lifetime().bind<GreetingCardPiece&>([this](GreetingCardPiece& piece) {
        // The cast holds because this handler is set only on the Piece created just above.
        const int index = static_cast<Piece&>(piece).elementIndex;
        if constexpr (std::is_same_v<Piece, GreetingCardElement>) removeElement(index);
        else removeGreeting(index);
    });
    pieces.push_back(p);
    alowLoadElement = true;
    return p;
}

void GreetingCard::setElement(std::shared_ptr<engine::Texture> texture) {
    // One index is kept for each kind, so a new element starts pulsing and an earlier one that was
    // never touched stops.
    swingElement = makePiece(elements, std::move(texture))->elementIndex;
}

void GreetingCard::setGreeting(std::shared_ptr<engine::Texture> texture) {
    swingGreeting = makePiece(greetings, std::move(texture))->elementIndex;
}

void GreetingCard::removeElement(int index) {
    if (index < 0 || index >= int(elements.size()) || !elements[size_t(index)]) return;
    elements[size_t(index)]->removeFromParent();
    // The slot is emptied, not erased, so later pieces keep their index: after removing 1 from 0,
    // 1, 2, the last piece is still found at 2. Code that walks the vector has to skip the null
    // entries.
    elements[size_t(index)] = nullptr;
    if (swingElement == index) swingElement = -1;
}

void GreetingCard::removeGreeting(int index) {
    if (index < 0 || index >= int(greetings.size()) || !greetings[size_t(index)]) return;
    greetings[size_t(index)]->removeFromParent();
    greetings[size_t(index)] = nullptr;
    if (swingGreeting == index) swingGreeting = -1;
}

// Unlike elements and greetings, the photo's node is only hidden. setImage gives the same node the
// next photo and shows it again.
void GreetingCard::removePicture() {
    if (!picture) return;
    picture->visible = false;
    swingPicture = -1;
}

// --- the photo -----------------------------------------------------------------------------------

void GreetingCard::tapCamera() {
    game_.playSound->PlaySoundNow("greetings/cameraClick");
    // The button stays off until cameraCanceld runs, so a second tap cannot start another request
    // while the alert or the camera is open.
    camera_->enabled = false;
    camera_->alpha = 0.5f;
    // Looked at again at every tap: a camera plugged in or a photo put in the folder since counts.
    if (!game_.engine.camera.available()) {
        const std::string folder = game_.engine.camera.photoFolder();
        game_.showSimpleAlert(kNoCameraTitle,
                              folder.empty() ? std::string(kNoCameraMessage) : kNoCameraMessage + kPutPhotoIn + folder,
                              kAlertButton, lifetime().bind([this] { cameraCanceld(); }));
        return;
    }
    if (!imgFromCamera) imgFromCamera = std::make_unique<ImageFromCamera>(*this, game_.engine);
    else imgFromCamera->launchImage();
}

void GreetingCard::photoRefused(engine::PhotoFault fault) {
    // The default covers any fault not picked out below.
    const char* why = kPhotoDamaged;
    if (fault == engine::PhotoFault::NotAPicture) why = kPhotoNotAPicture;
    if (fault == engine::PhotoFault::TooManyBytes || fault == engine::PhotoFault::TooLarge) why = kPhotoTooLarge;
    game_.showSimpleAlert(kPhotoRefusedTitle, why, kAlertButton, lifetime().bind([this] { cameraCanceld(); }));
}

// Ends every camera request, not just a cancelled one: setImage calls it too when a photo has
// arrived.
void GreetingCard::cameraCanceld() {
    camera_->enabled = true;
    camera_->alpha = 1;
}

void GreetingCard::setImage(std::shared_ptr<engine::Texture> photo) {
    cameraCanceld();
    if (!picture) {
        picture = add<GreetingCardPicture>(std::move(photo), tex("x"), R::kPhotoW * W(), R::kSignW * W());
        picture->name = "picture";
        picture->onPieceTouch = [this](GreetingCardPiece& piece, const engine::TouchEvent& e) { touchPiece(piece, e); };
        picture->onSign = lifetime().bind<GreetingCardPiece&>([this](GreetingCardPiece&) { removePicture(); });
    } else {
        picture->setPicture(std::move(photo), R::kPhotoW * W());  // the old photo is released here
    }
    picture->x = 0.5f * W();
    picture->y = 0.5f * H();
    picture->visible = true;
    // There is only one photo, so this works as a flag: 0 pulses and -1 is still.
    swingPicture = 0;
}

// --- drawing and erasing -------------------------------------------------------------------------

void GreetingCard::penColour(int n) {
    // Set before setPainting, whose showPen uses it to mark the colour item and to turn off the
    // sponge mark.
    penItem_ = n;
    // Items count from 1 and the table from 0, so item 3 takes entry 2. The at call throws if n is
    // outside the table.
    drawing_->lineStyle(radius, engine::Color::rgb(gc::kPenColors.at(size_t(n - 1))));
    setPainting(true);
}

void GreetingCard::erase() {
    drawing_->clear();
    drawing_->lineStyle(radius, engine::Color::rgb(gc::kPenColors[0]));
    // The sponge draws with the same table entry as colour item 1, so the colour cannot tell them
    // apart; penItem_ 0 does. The painting flag is left as it was, so after erasing in the middle
    // of painting the next stroke uses the sponge.
    penItem_ = 0;
    showPen();
}

void GreetingCard::setPainting(bool on) {
    painting = on;
    showPen();
}

void GreetingCard::showPen() {
    // With no colour marked, a tap on any colour (the last one too) is a choice and paints again.
    if (name == "colorButton") list_->setSelectedIndex(painting && penItem_ > 0 ? penItem_ - 1 : -1);
    spongeMark_->visible = painting && penItem_ == 0;
}

void GreetingCard::draw(const engine::TouchEvent& e) {
    // One finger draws; a second one on the card meanwhile draws nothing.
    if (e.phase == engine::TouchPhase::Ended) {
        // A lifted finger is handled before the painting check on purpose. Touching a piece can
        // turn painting off in the middle of a stroke, and if the lift were then ignored,
        // drawingFinger_ would stay taken and later touches could not draw.
        if (e.id != drawingFinger_) return;
        drawingFinger_ = -1;
        // The finished line joins the card's picture, so the next frames need not go through it
        // again; erasing still takes it away with the rest.
        drawing_->fold(game_.engine.textures);
        return;
    }
    if (!painting) return;
    const engine::Point p = e.stage;
    if (e.phase == engine::TouchPhase::Began) {
        if (drawingFinger_ >= 0) return;
        drawingFinger_ = e.id;
    } else if (e.id != drawingFinger_) {
        return;
    }
    switch (e.phase) {
        case engine::TouchPhase::Began:
            last_ = p;
            // A new touch never joins the line of the touch before: the pen is put down here, or
            // at the first point on the card.
            penDownThisTouch_ = card_.contains(p);
            if (penDownThisTouch_) drawing_->moveTo(p);
            break;
        case engine::TouchPhase::Moved: {
            // A move that is too small leaves last_ alone, so slow movement adds up until it
            // counts as a step.
            if (!R::movedEnough(last_, p, W())) return;
            const R::PenStep step = R::penStep(last_, p, card_);
            if (step.moveToLast) {
                drawing_->moveTo(last_);
                penDownThisTouch_ = true;
            }
            if (step.lineToNow) {
                // If the touch began off the card, the pen is not down yet. The first point on the
                // card then only places it, and the next one draws; a line here would start from
                // the end of the previous stroke.
                if (penDownThisTouch_) drawing_->lineTo(p);
                else drawing_->moveTo(p);
                penDownThisTouch_ = true;
            }
            last_ = p;
            break;
        }
        default:
            break;
    }
}

// --- touching pieces -----------------------------------------------------------------------------

void GreetingCard::touchPiece(GreetingCardPiece& piece, const engine::TouchEvent& e) {
    using Kind = GreetingCardPiece::Kind;
    setPainting(false);
    switch (piece.kind) {
        case Kind::Element:
            // The countdown belongs to the kind, not the piece: touching one element keeps the
            // signs of all elements showing for longer. Clearing the swing index ends the pulsing
            // of whichever element was new.
            timerForUnvisible = R::kSignFrames;
            swingElement = -1;
            break;
        case Kind::Greeting:
            timerForUnvisibleGreeting = R::kSignFrames;
            swingGreeting = -1;
            break;
        case Kind::Picture:
            timerForUnvisiblePicture = R::kSignFrames;
            swingPicture = -1;
            break;
    }
    // The photo keeps its place in the stack when touched, while elements and greetings come to
    // the front. The list and border are then raised again so that the piece does not cover them.
    if (piece.kind != Kind::Picture) moveToTop(&piece);
    raiseListAndBorder();

    piece.pinch.feed(e);
    // The finger left alone on the piece (the first, or the one that stays after a pinch) drags it
    // from where it holds it.
    if (piece.pinch.fingers() != 1) {
        // Forgetting the finger makes the next single finger take a fresh offset, so the piece
        // does not jump when one finger of a pinch lifts.
        piece.grabFinger = -1;
    } else if (piece.grabFinger != piece.pinch.fingerId(0)) {
        piece.grabFinger = piece.pinch.fingerId(0);
        // With the piece at x 500 and the finger at 520, the offset is -20; moving the finger to
        // 560 asks for the piece at 540.
        piece.grabOffset = {piece.x - piece.pinch.finger(0).x, piece.y - piece.pinch.finger(0).y};
    }
    if (piece.pinch.pinching()) {
        const R::Piece shape{{piece.x, piece.y}, piece.pieceW(), piece.pieceH()};
        const R::PinchChange c = R::pinch(shape, piece.pinch.change(), card_, W());
        // Returning without rebase lets a slow pinch build up over several events. Once it is
        // large enough, the piece changes by one fixed step and measuring starts again from the
        // current finger positions.
        if (c == R::PinchChange::None) return;
        piece.resizeBy((c == R::PinchChange::Grow ? 1 : -1) * R::kPinchStep * W());
        piece.pinch.rebase();
        return;
    }
    // One finger: the one still on the piece (a finger of a pinch lifting does not drag it).
    if (piece.pinch.fingers() != 1 || piece.pinch.fingerId(0) != e.id || e.phase == engine::TouchPhase::Ended) return;
    if (e.phase == engine::TouchPhase::Began) piece.signX->visible = true;
    const engine::Point held{e.stage.x + piece.grabOffset.x, e.stage.y + piece.grabOffset.y};
    const engine::Point to = R::dragTo({{piece.x, piece.y}, piece.pieceW(), piece.pieceH()}, held, card_);
    piece.x = to.x;
    piece.y = to.y;
}

GreetingCardPiece* GreetingCard::heldPieceNear(engine::Point p) {
    const float reach = kPinchReach * W();
    GreetingCardPiece* best = nullptr;
    float bestGap = reach;
    auto consider = [&](GreetingCardPiece* piece) {
        // A piece qualifies only with exactly one finger on it: with none there is nothing to
        // join, and with two it is already being pinched.
        if (!piece || !piece->visible || piece->pinch.fingers() != 1) return;
        // How far p lies outside the piece's picture, on the worse axis.
        const float gap = std::max(std::fabs(p.x - piece->x) - piece->pieceW() / 2,
                                   std::fabs(p.y - piece->y) - piece->pieceH() / 2);
        // The gap is negative inside the picture. With W at 1000 the reach is 120, so for a piece
        // 100 wide centred at 500, a finger level with it at 640 is 90 outside and joins, while
        // one at 690 is 140 outside and does not. On a tie the piece considered later wins.
        if (gap <= bestGap) best = piece, bestGap = gap;
    };
    for (auto* e : elements) consider(e);
    for (auto* g : greetings) consider(g);
    consider(picture);
    return best;
}

void GreetingCard::hideSigns(GreetingCardPiece::Kind kind) {
    using Kind = GreetingCardPiece::Kind;
    if (kind == Kind::Element)
        for (auto* p : elements)
            if (p) p->signX->visible = false;
    if (kind == Kind::Greeting)
        for (auto* p : greetings)
            if (p) p->signX->visible = false;
    if (kind == Kind::Picture && picture) picture->signX->visible = false;
}

// --- every frame ---------------------------------------------------------------------------------

bool GreetingCard::needsFrames() const {
    if (!built()) return false;
    // The timers and pulses advance only in tick, so whatever is still counting down or pulsing
    // has to be reported here. A visible list counts because its hiding is always pending.
    if (!listHidden_ || swingElement >= 0 || swingGreeting >= 0 || swingPicture != -1) return true;
    auto shown = [](const auto* p) { return p && p->signX->visible; };
    return std::any_of(elements.begin(), elements.end(), shown) ||
           std::any_of(greetings.begin(), greetings.end(), shown) || shown(picture);
}

void GreetingCard::tick() {
    using Kind = GreetingCardPiece::Kind;
    if (!listHidden_ && R::hideListStep(timerHideList, list_->isScrolling())) hideList();

    // The signs are hidden before the pulsing below, which turns the sign of a pulsing element or
    // photo on again in the same frame. Such a sign therefore stays until the piece is touched and
    // its countdown runs out.
    if (R::signTimerStep(timerForUnvisible)) hideSigns(Kind::Element);
    if (R::signTimerStep(timerForUnvisibleGreeting)) hideSigns(Kind::Greeting);
    if (R::signTimerStep(timerForUnvisiblePicture)) hideSigns(Kind::Picture);

    const float w = W();
    if (swingPicture != -1 && picture) {
        picture->signX->visible = true;
        picture->resizeBy(R::pulseStep(pulse, R::kPulseStepPicture * w, w));
    }
    // The range and null checks cover a slot emptied by deletion and a vector cleared by release,
    // which leaves the swing indexes as they are.
    if (swingElement >= 0 && swingElement < int(elements.size()) && elements[size_t(swingElement)]) {
        auto* p = elements[size_t(swingElement)];
        p->signX->visible = true;
        p->resizeBy(R::pulseStep(pulse, R::kPulseStepElement * w, w));
    }
    // A pulsing greeting only changes size here; its sign appears when touchPiece handles the
    // first finger. All three kinds pass the same pulse state, so they do not keep separate
    // rhythms.
    if (swingGreeting >= 0 && swingGreeting < int(greetings.size()) && greetings[size_t(swingGreeting)])
        greetings[size_t(swingGreeting)]->resizeBy(R::pulseStep(pulse, R::kPulseStepGreeting * w, w));
}

// --- sharing -------------------------------------------------------------------------------------

engine::Picture GreetingCard::cardPicture() {
    engine::Picture stage;
    stage.width = game_.stageW;
    stage.height = game_.stageH;
    // The whole stage is drawn and the card cut out of it, so anything visible over the card ends
    // up in the picture. If rendering fails, the result is an empty Picture.
    if (!game_.engine.textures.renderToRgba(game_.engine.stage.root(), stage.width, stage.height, stage.rgba))
        return {};
    stage.makeOpaque();
    return stage.copyRect(card_.x, card_.y, card_.w, kShareDepth * card_.h).scaled(kShareScale);
}

void GreetingCard::tapShare() {
    if (sharing_) return;
    game_.playSound->PlaySoundNow("greetings/send");
    sharing_ = true;
    share_->enabled = false;
    share_->alpha = 0.5f;
    // The list and the delete signs lie over the card, so they have to go before cardPicture draws
    // the stage below.
    list_->visible = false;
    for (auto kind : {GreetingCardPiece::Kind::Element, GreetingCardPiece::Kind::Greeting, GreetingCardPiece::Kind::Picture})
        hideSigns(kind);
    engine::ShareRequest request;
    request.text = kShareText;
    request.link = AppSettings::storeLinksText(game_.engine.settings);
    request.picturePng = cardPicture().png();
    // With no share sheet there is no answer to wait for: the button comes back at once.
    if (!game_.engine.share.available()) {
        shareDone();
        return;
    }
    // The card is taken as it is now; a grown-up lets it go out, or the button comes back.
    game_.exitFlow->gate.ask(lifetime().bind<>([this, request = std::move(request)] {
                                 game_.engine.share.share(request, lifetime().bind<bool>([this](bool ok) {
                                                              // The button comes back whether or not sharing
                                                              // worked, so a failed attempt can be repeated; the
                                                              // alert comes on top of that.
                                                              shareDone();
                                                              if (!ok) shareFailed();
                                                          }));
                             }),
                             lifetime().bind<>([this] { shareDone(); }));
}

void GreetingCard::shareFailed() {
    const std::string place = game_.engine.share.lastFailure();
    // Without a place to name, the failure passes silently.
    if (!place.empty()) game_.showSimpleAlert(kShareFailedTitle, kShareFailedMessage + place, kAlertButton);
}

void GreetingCard::shareDone() {
    sharing_ = false;
    share_->enabled = true;
    share_->alpha = 1;
}

// The raw pointers do not own their nodes, so clearing them destroys nothing; it only keeps later
// calls from reaching nodes that are gone. A new node pointer added to the class needs a line here
// too.
void GreetingCard::release() {
    imgFromCamera.reset();
    frameTexture_.reset();
    elements.clear();
    greetings.clear();
    picture = nullptr;
    frameAround = nullptr;
    white_ = leftPanel_ = nullptr;
    list_ = nullptr;
    drawing_ = nullptr;
    highlight_ = spongeMark_ = nullptr;
    routed_.clear();
    border_.clear();
    categories_.clear();
    camera_ = share_ = erase_ = nullptr;
    // The handler compares touch targets with the pointers just cleared, so it must not run after
    // this.
    onTouch = nullptr;
}
