// ClassFactory: what makes the instances of one class (IClassFactory), and
// FunctionClassFactory, a factory over a function.
//
// Error style: CreateInstance returns an HRESULT and never throws, as it is
// called across the boundary of a loaded library.
#pragma once

#include <functional>
#include <memory>

#include "platform/com/hresult.h"
#include "platform/com/object.h"

namespace corvane::com {

class ClassFactory {
 public:
  virtual ~ClassFactory() = default;
  // A new instance in `object` (cleared first), or a failure code with
  // `object` left empty.
  virtual HRESULT CreateInstance(ObjectPtr& object) = 0;
};

using ClassFactoryPtr = std::shared_ptr<ClassFactory>;

// A factory that calls `make`. A ComError raised by `make` becomes its
// HRESULT (HResultFromErrorNumber); any other exception, or a null object,
// becomes E_FAIL / E_UNEXPECTED.
class FunctionClassFactory final : public ClassFactory {
 public:
  explicit FunctionClassFactory(std::function<ObjectPtr()> make) : make_(std::move(make)) {}
  HRESULT CreateInstance(ObjectPtr& object) override;

 private:
  std::function<ObjectPtr()> make_;
};

inline ClassFactoryPtr MakeClassFactory(std::function<ObjectPtr()> make) {
  return std::make_shared<FunctionClassFactory>(std::move(make));
}

}  // namespace corvane::com
