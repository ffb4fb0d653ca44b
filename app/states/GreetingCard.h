// The greeting-card maker (screen 5): a white card in a border; lists of frames, picture elements,
// greetings and pen colours; movable pieces that pulse until touched, drag with one finger and
// resize with two; free-hand drawing; a photo from the camera; and sharing a picture of the card.
// The rules live in GreetingCardRules; this class wires them to nodes, touches and sounds. It pays
// no coins and stores nothing: leaving the screen loses the card.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Objects/GreetingCardPiece.h"
#include "engine/PhotoDecoder.h"
#include "engine/Picture.h"
#include "engine/ScrollList.h"
#include "engine/StrokeLayer.h"
#include "states/GreetingCardRules.h"
#include "states/StagedScreen.h"

class GreetingCardPiece;
class GreetingCardElement;
class GreetingCardGreeting;
class GreetingCardPicture;
class ImageFromCamera;

class GreetingCard : public StagedScreen {
public:
    explicit GreetingCard(Game& game);
    // The list counting down to hiding, a piece pulsing, a delete sign counting down to going.
    bool needsFrames() const override;
    ~GreetingCard() override;

    // Pieces and the photo (called when their pictures have come).
    void setElement(std::shared_ptr<engine::Texture> texture);
    void setGreeting(std::shared_ptr<engine::Texture> texture);
    void removeElement(int index);
    void removeGreeting(int index);
    void removePicture();
    void setImage(std::shared_ptr<engine::Texture> photo);
    void cameraCanceld();
    // A photo that came but cannot be used: the grown-up is told why, and the button comes back.
    void photoRefused(engine::PhotoFault fault);

    // The stacking rule: the list, then the four border images, on top.
    void raiseListAndBorder();
    GreetingCardRules::Card cardArea() const { return card_; }

    // State, named as the screen's rules name it.
    std::string name;  // the list shown: "frame", "elementsButton", "greetingButton" or "colorButton"
    int itemNow = 0;
    bool alowLoadFrame = true, alowLoadElement = true;
    engine::Image* frameAround = nullptr;
    int timerHideList = GreetingCardRules::kHideListFrames;
    float radius = 0;
    bool painting = false;
    std::vector<GreetingCardElement*> elements;    // nullptr where deleted
    std::vector<GreetingCardGreeting*> greetings;  // nullptr where deleted
    GreetingCardPicture* picture = nullptr;
    int swingElement = -1, swingGreeting = -1, swingPicture = -1;
    GreetingCardRules::Pulse pulse;
    int timerForUnvisible = GreetingCardRules::kSignFrames;
    int timerForUnvisibleGreeting = GreetingCardRules::kSignFrames;
    int timerForUnvisiblePicture = GreetingCardRules::kSignFrames;
    std::unique_ptr<ImageFromCamera> imgFromCamera;

    engine::ScrollList* list() const { return list_; }
    engine::StrokeLayer* drawing() const { return drawing_; }
    engine::Button* cameraButton() const { return camera_; }
    engine::Button* shareButton() const { return share_; }
    bool listHidden() const { return listHidden_; }
    // The mark that shows the sponge's white as the pen (after erasing, while painting).
    engine::Image* spongeMark() const { return spongeMark_; }

    // The card as it is shared: the stage drawn now, the card's rectangle cut out, scaled 0.7.
    engine::Picture cardPicture();

private:
    void buildPieces() override;
    void tick() override;
    void release() override;

    void showList(const std::string& category);
    void fillList(const std::string& category);
    void chooseItem(int n);
    void chooseFrame(int n);
    void loadPiecePicture(const std::string& path, bool greeting);
    // Loads a picture for the card; on failure (or no answer in time) `failed` runs instead.
    void loadCardPicture(const std::string& path, std::function<void(std::shared_ptr<engine::Texture>)> done,
                         std::function<void()> failed);
    void frameArrived(std::shared_ptr<engine::Texture> texture);
    void hideList();
    void bringListBack();
    void penColour(int n);
    // Painting on or off, and the marks that show it: the pen's colour highlighted in the colour
    // list, or the sponge marked after erasing; nothing marked while painting is off.
    void setPainting(bool on);
    void showPen();
    // A piece held by one finger whose surroundings take a second finger that begins at p.
    GreetingCardPiece* heldPieceNear(engine::Point p);
    void erase();
    void tapCamera();
    void tapShare();
    void shareDone();
    void shareFailed();  // a failure the share sheet can name (a folder) is told to the grown-up
    void draw(const engine::TouchEvent& e);
    void touchPiece(GreetingCardPiece& piece, const engine::TouchEvent& e);
    void hideSigns(GreetingCardPiece::Kind kind);
    template <class Piece>
    Piece* makePiece(std::vector<Piece*>& list, std::shared_ptr<engine::Texture> texture);

    GreetingCardRules::Card card_{};
    engine::Quad* white_ = nullptr;
    engine::Quad* leftPanel_ = nullptr;
    engine::ScrollList* list_ = nullptr;
    engine::StrokeLayer* drawing_ = nullptr;
    engine::Image* highlight_ = nullptr;
    engine::Image* spongeMark_ = nullptr;
    int penItem_ = 1;  // the pen's colour item, or 0 for the sponge's white
    // Touches that began beside a held piece and belong to it (with the piece's life).
    struct Routed {
        GreetingCardPiece* piece;
        std::weak_ptr<char> alive;
    };
    std::map<int, Routed> routed_;
    std::vector<engine::Image*> border_;  // up, left, right, down
    std::vector<engine::Button*> categories_;
    engine::Button* camera_ = nullptr;
    engine::Button* share_ = nullptr;
    engine::Button* erase_ = nullptr;
    std::shared_ptr<engine::Texture> frameTexture_;
    bool listHidden_ = false;
    bool sharing_ = false;
    engine::Point last_;         // the drawing finger's last point
    bool penDownThisTouch_ = false;
    int drawingFinger_ = -1;     // the touch that draws, or -1
};
