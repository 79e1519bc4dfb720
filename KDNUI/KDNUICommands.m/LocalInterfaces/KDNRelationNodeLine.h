#ifndef KDNRelationNodeLine_h
#define KDNRelationNodeLine_h
// The line a confirmation shows for a relation node of a PDM window: the
// relation's text, " / " and the text of its one object.

#include "CATBaseUnknown.h"
#include "CATUnicodeString.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"

namespace KDNRelationNodeLine {

// The relation node's object node and its text, and the whole line.
inline HRESULT Read(const KDNIRepNode_var& iRelation, KDNIRepNode_var* opObject, CATUnicodeString* opObjectText,
                    CATUnicodeString* opLine) {
  KDN_CHECK_VAR(iRelation);
  CATUnicodeString usRelation;
  HRESULT hr = iRelation->GetDisplayString(&usRelation, FALSE);
  KDN_CHECK_HR(hr, "iRelation->GetDisplayString");
  CATListValCATBaseUnknown_var ListOfRepNodes;
  hr = iRelation->GetDirectChildren(&ListOfRepNodes, FALSE);
  KDN_CHECK_HR(hr, "iRelation->GetDirectChildren");
  KDN_CHECK_ASSERT(ListOfRepNodes.Size() == 1);
  const KDNIRepNode_var spIRepNodeOnObject(ListOfRepNodes[1]);
  KDN_CHECK_VAR(spIRepNodeOnObject);
  CATUnicodeString usObject;
  hr = spIRepNodeOnObject->GetDisplayString(&usObject, FALSE);
  KDN_CHECK_HR(hr, "spIRepNodeOnObject->GetDisplayString");
  if (opObject) *opObject = spIRepNodeOnObject;
  if (opObjectText) *opObjectText = usObject;
  if (opLine) *opLine = usRelation + " / " + usObject;
  return S_OK;
}

}  // namespace KDNRelationNodeLine

#endif
