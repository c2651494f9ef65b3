// ControlArray: VB's control arrays (cmdNav(0) .. cmdNav(4)).
//
// Elements are made at design (the indexes given to the constructor, which
// may have gaps) or at run time with Load(index), which copies the
// properties of the lowest-indexed element and leaves the new one hidden, as
// VB does. Unload(index) removes a run-time element; design elements cannot
// be unloaded (362). A missing index raises 340. Unloading the form removes
// every run-time element. Event handlers are assigned once with Wire: it is
// applied to every element, now and when one is loaded later, with the
// element's index, which is how VB passes Index to the event procedure.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/com/com_error.h"
#include "platform/forms/control.h"
#include "platform/forms/errors.h"

namespace corvane::forms {

class ControlArrayBase {
 public:
  ControlArrayBase(Form& form, std::string name);
  virtual ~ControlArrayBase();
  ControlArrayBase(const ControlArrayBase&) = delete;
  ControlArrayBase& operator=(const ControlArrayBase&) = delete;

  const std::string& Name() const { return name_; }

 protected:
  friend class Form;
  virtual void DropRuntimeElements() = 0;
  void TouchForm() const;
  [[noreturn]] void RaiseMissing(int32_t index) const;
  Form& form_;
  std::string name_;
};

template <class T>
class ControlArray : public ControlArrayBase {
 public:
  ControlArray(Form& form, std::string name, std::initializer_list<int32_t> designIndexes)
      : ControlArrayBase(form, std::move(name)) {
    for (int32_t i : designIndexes) {
      Make(i);
      design_.insert(i);
    }
  }

  // cmdNav(3): the element; loads the form; raises 340 when there is none.
  T& operator()(int32_t index) {
    TouchForm();
    return Element(index);
  }
  const T& operator()(int32_t index) const {
    TouchForm();
    auto it = elements_.find(index);
    if (it == elements_.end())
      RaiseMissing(index);
    return *it->second;
  }
  bool Exists(int32_t index) const { return elements_.count(index) != 0; }
  int32_t Count() const { return static_cast<int32_t>(elements_.size()); }
  int32_t LBound() const {
    if (elements_.empty())
      RaiseMissing(0);
    return elements_.begin()->first;
  }
  int32_t UBound() const {
    if (elements_.empty())
      RaiseMissing(0);
    return elements_.rbegin()->first;
  }
  // The indexes in ascending order.
  std::vector<int32_t> Indexes() const {
    std::vector<int32_t> out;
    for (const auto& [i, e] : elements_)
      out.push_back(i);
    return out;
  }

  // Load cb(i): a new element copied from the lowest-indexed one, hidden.
  T& Load(int32_t index) {
    TouchForm();
    if (Exists(index))
      Raise(err::kObjectAlreadyLoaded, name_);
    if (elements_.empty())
      Raise(err::kControlArrayElementDoesNotExist, name_);
    const T& model = *elements_.begin()->second;
    T& made = Make(index);
    // Through the base: the runtime's access to controls is granted there.
    Control& base = made;
    base.CopyFrom(model);
    base.c_.visible = false;
    base.c_.tabIndex = static_cast<int32_t>(elements_.size());
    if (form_.IsLoaded())
      base.FormLoaded();
    return made;
  }
  // Unload cb(i): a run-time element only.
  void Unload(int32_t index) {
    TouchForm();
    if (!Exists(index))
      RaiseMissing(index);
    if (design_.count(index))
      Raise(err::kCantUnloadDesignTimeControl, name_);
    elements_.erase(index);
  }

  // Assigns the event handlers of every element, now and for later ones.
  void Wire(std::function<void(T& element, int32_t index)> wiring) {
    wiring_ = std::move(wiring);
    for (auto& [i, e] : elements_)
      wiring_(*e, i);
  }

  // For Each, in index order.
  template <class F>
  void ForEach(F&& f) {
    TouchForm();
    for (auto& [i, e] : elements_)
      f(*e);
  }

 private:
  T& Element(int32_t index) {
    auto it = elements_.find(index);
    if (it == elements_.end())
      RaiseMissing(index);
    return *it->second;
  }
  T& Make(int32_t index) {
    auto made = std::make_unique<T>(form_, name_);
    static_cast<Control&>(*made).index_ = index;
    T& ref = *made;
    elements_[index] = std::move(made);
    if (wiring_)
      wiring_(ref, index);
    return ref;
  }
  void DropRuntimeElements() override {
    for (auto it = elements_.begin(); it != elements_.end();) {
      it = design_.count(it->first) ? std::next(it) : elements_.erase(it);
    }
  }

  std::map<int32_t, std::unique_ptr<T>> elements_;
  std::set<int32_t> design_;
  std::function<void(T&, int32_t)> wiring_;
};

}  // namespace corvane::forms
