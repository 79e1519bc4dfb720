#ifndef CATICSOFilter_h
#define CATICSOFilter_h
// What an object says about the commands that may run on the current
// selection (CATCSO) while it is selected.
//
// Stand-in rules (the host's command selector):
// - Before it runs a header's command on a selection, the host asks
//   CommandIsAvailable of the selected objects (the last object of each
//   selected path) with the header's identifier; one answer other than S_OK
//   (0) makes the command unavailable.
// - Whenever the selection changes, the host asks the last selected object's
//   filter about "Copy" (the clipboard command keeps its availability up to
//   date), also when the selection became empty; then it is the filter of the
//   object selected before.
// - AvailableElements is asked when a command starts, for the objects it may
//   process; the list is the caller's.

#include "CATMacForIUnknown.h"
#include "CATString.h"

class CATCSO;
class CATListValCATBaseUnknown_var;

extern const IID IID_CATICSOFilter;

class CATICSOFilter : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  // S_OK (0): offered; S_FALSE (1): not offered.
  virtual HRESULT CommandIsAvailable(const CATString& iHeaderId, CATCSO* iCSO) = 0;
  // Appends the objects the command may process to **ioList.
  virtual HRESULT AvailableElements(const CATString& iHeaderId, CATCSO* iCSO,
                                    CATListValCATBaseUnknown_var** ioList) = 0;
};

CATDeclareHandler(CATICSOFilter, CATBaseUnknown);

#endif
