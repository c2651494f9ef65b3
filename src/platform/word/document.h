// A Word document: the e-mail Word edits for an inspector. It has its text
// and selection, the application's command bars, its Application, and a
// keyboard target so that what is typed on the keyboard lands at its
// selection.
#pragma once

#include <memory>
#include <string>

#include "platform/com/dispatch.h"
#include "platform/win/text_target.h"
#include "platform/word/command_bars.h"
#include "platform/word/selection.h"

namespace corvane::word {

class Application;

class Document : public com::DispatchObject {
 public:
  Document(std::weak_ptr<word::Application> application, std::string name,
           std::shared_ptr<FaultPlan> faults);
  std::string TypeName() const override { return "Document"; }

  const std::string& Name() const { return name_; }
  std::shared_ptr<word::Application> Application() const;
  CommandBarsPtr CommandBars() const;
  const SelectionPtr& Selection() const { return selection_; }
  // The whole text (UTF-8) and the NoProofing mark of one character.
  std::string Text() const;
  bool NoProofingAt(size_t index) const { return text_->noProofing.at(index); }
  // Replaces the whole text (what Outlook hands Word for an e-mail's body),
  // with the insertion point at the start.
  void SetText(const std::string& text);

  // Characters typed on the keyboard go to the selection (Backspace deletes,
  // the arrows move, Shift with them extends).
  std::shared_ptr<win::TextTarget> KeyboardTarget();

 private:
  std::weak_ptr<word::Application> application_;
  std::string name_;
  std::shared_ptr<DocumentText> text_;
  SelectionPtr selection_;
};

using DocumentPtr = std::shared_ptr<Document>;

}  // namespace corvane::word
