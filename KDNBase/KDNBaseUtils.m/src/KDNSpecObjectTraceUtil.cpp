// The attribute dump of feature objects (written in
// KDNTraceUtilSpecObjects.cpp) with its own list of objects already written
// and no component names.

#include "KDNSpecObjectTraceUtil.h"

#include "CATListValCATISpecObject_var.h"
#include "KDNDebugUtil.h"
#include "KDNSpecAttrTexts.h"

CATListValCATISpecObject_var& KDNSpecObjectTraceUtil::m_ProcessedSpecObjects()
{
  static CATListValCATISpecObject_var s_ProcessedSpecObjects;
  return s_ProcessedSpecObjects;
}

void KDNSpecObjectTraceUtil::PrintTabs(int iCount)
{
  KDN_DEBUG_SCOPE("KDNSpecObjectTraceUtil::PrintTabs");
  if (!KDNDebugUtil::IsTraceOn()) return;
  for (int i = 0; i < iCount; i++) KDNDebugUtil::Stream() << '\t';
}

HRESULT KDNSpecObjectTraceUtil::PrintSpecObjectAttributes(const CATISpecObject_var& spISpecObject,
                                                          unsigned char bWithAttributes, int iDepth)
{
  const KDNSpecAttrTexts::AttributeDump Dump = {m_ProcessedSpecObjects(), &PrintTabs, FALSE,
                                                 "KDNSpecObjectTraceUtil::PrintSpecObjectAttributes",
                                                 "KDNSpecObjectTraceUtil::PrintSpecObjectAttribute"};
  return KDNSpecAttrTexts::PrintSpecObjectAttributes(Dump, spISpecObject, bWithAttributes, iDepth);
}
