// FunctionClassFactory: a class factory over a function, turning what the
// function raises into result codes.
#include "platform/com/class_factory.h"

#include "platform/com/com_error.h"

namespace corvane::com {

HRESULT FunctionClassFactory::CreateInstance(ObjectPtr& object) {
  object.reset();
  try {
    ObjectPtr made = make_();
    if (!made)
      return E_UNEXPECTED;
    object = std::move(made);
    return S_OK;
  } catch (const ComError& e) {
    HRESULT hr = HResultFromErrorNumber(e.Number());
    return Failed(hr) ? hr : E_FAIL;
  } catch (const std::bad_alloc&) {
    return E_OUTOFMEMORY;
  } catch (...) {
    return E_FAIL;
  }
}

}  // namespace corvane::com
