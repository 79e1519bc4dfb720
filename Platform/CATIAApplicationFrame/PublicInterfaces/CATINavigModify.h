#ifndef CATINavigModify_h
#define CATINavigModify_h
// The look of a navigator node: offered by extensions of the node objects'
// late type "<late type of the shown object>_node" (CATNavigController.h).
// UpdateElem is called whenever the node is made or refreshed; it may set
// the node's icon, colour and display switches through the node's own
// CATIGraphNode. ModifyShortHelp may replace the tooltip before it is shown.

#include "CATMacForIUnknown.h"

class CATNavigInstance;
class CATUnicodeString;

extern const IID IID_CATINavigModify;

class CATINavigModify : public virtual CATBaseUnknown {
  CATDeclareInterface;

 public:
  virtual void UpdateElem(CATNavigInstance* iInstance) = 0;
  virtual void ModifyShortHelp(CATUnicodeString& ioShortHelp) = 0;
  virtual void SelectElem(CATNavigInstance* iInstance, int iSelected) = 0;
  virtual int IsElemSelected(CATNavigInstance* iInstance) = 0;
};

CATDeclareHandler(CATINavigModify, CATBaseUnknown);

#endif
