// A document's text, its selection and its keyboard target.
#include "platform/word/document.h"

#include "platform/runtime/utf8.h"
#include "platform/word/application.h"

namespace corvane::word {

namespace {

// Keys as Word takes them at its selection.
class SelectionTarget final : public win::TextTarget {
 public:
  // Shares ownership of the selection, so a target handed out by KeyboardTarget keeps working on
  // it even after the document object is gone.
  explicit SelectionTarget(SelectionPtr selection) : selection_(std::move(selection)) {}

  void ReceiveCharacter(char32_t c) override {
    // Backspace arrives as character 8 and has to become a deletion; passed on to TypeText it
    // would be stored in the text as a control character.
    if (c == 8) {
      selection_->TypeBackspace();
      return;
    }
    // Escape (27) is swallowed for the same reason: it has no effect on the text or the selection.
    if (c == 27)
      return;
    std::string text;
    runtime::utf8::Append(text, c);
    selection_->TypeText(text);
  }

  void ReceiveKey(uint8_t vk, int32_t shiftMask) override {
    // Only the lowest bit, Shift, is looked at: a mask of 1 or 3 extends the selection, 0 or 2
    // moves the insertion point.
    const int32_t extend = (shiftMask & 1) != 0 ? wdExtend : wdMove;
    switch (vk) {
      case 0x25:  // Left
        selection_->MoveLeft(wdCharacter, 1, extend);
        return;
      case 0x27:  // Right
        selection_->MoveRight(wdCharacter, 1, extend);
        return;
      case 0x2E:  // Delete
        selection_->Delete();
        return;
      default:
        return;
    }
  }

 private:
  SelectionPtr selection_;
};

}  // namespace

// text_ has to be initialised before selection_, which is built on it; the class declares them in
// that order.
Document::Document(std::weak_ptr<word::Application> application, std::string name,
                   std::shared_ptr<FaultPlan> faults)
    : application_(std::move(application)),
      name_(std::move(name)),
      text_(std::make_shared<DocumentText>()),
      selection_(std::make_shared<word::Selection>(text_, std::move(faults))) {
  Members()
      .Property("Name", [this] { return com::Variant(name_); })
      .Property("Application", [this] { return com::Variant(Application()); })
      .Method("CommandBars", 0, 1,
              [this](std::span<com::Variant> a) {
                return a.empty() ? com::Variant(CommandBars())
                                 : com::Variant(CommandBars()->Item(a[0]));
              })
      .Property("Text", [this] { return com::Variant(Text()); });
}

std::shared_ptr<Application> Document::Application() const {
  return application_.lock();
}

CommandBarsPtr Document::CommandBars() const {
  if (std::shared_ptr<word::Application> app = application_.lock())
    return app->CommandBars();
  // Once the application is gone the caller still gets an object instead of null, but a new one on
  // each call, so a bar added to it is not there the next time.
  return std::make_shared<word::CommandBars>();
}

std::string Document::Text() const {
  std::string out;
  for (char32_t c : text_->chars)
    runtime::utf8::Append(out, c);
  return out;
}

void Document::SetText(const std::string& text) {
  const std::vector<char32_t> codes = runtime::utf8::Decode(text).codes;
  text_->chars.assign(codes.begin(), codes.end());
  // The marks must stay as many as the characters, since Selection indexes both with the same
  // positions. Old positions could lie past the end of a shorter text, hence the SetRange that
  // follows.
  text_->noProofing.assign(codes.size(), false);
  selection_->SetRange(0, 0);
}

std::shared_ptr<win::TextTarget> Document::KeyboardTarget() {
  return std::make_shared<SelectionTarget>(selection_);
}

}  // namespace corvane::word
