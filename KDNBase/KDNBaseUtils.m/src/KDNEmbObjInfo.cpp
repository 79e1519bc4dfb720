// The embedded objects of a request and their grouping by object attribute.

#include "KDNEmbObjInfo.h"

#include "KDNDebugUtil.h"
#include "KDNEmbObjInfoList.h"
#include "KDNErrorUtil.h"

int KDNEmbObjInfo::operator==(const KDNEmbObjInfo& iOther) const {
  return m_usEmbObjName.GetLengthInChar() > 0 && m_usEmbObjName == iOther.m_usEmbObjName;
}

HRESULT KDNEmbObjInfoList::AddInfo(const CATUnicodeString& usEmbObjName, const CATUnicodeString& usAttrName) {
  KDNEmbObjInfo Wanted;
  Wanted.SetEmbObjName(usEmbObjName);
  const int iPosition = m_InfoList.Locate(Wanted);
  if (iPosition > 0) {
    m_InfoList[iPosition].AppendEmbObjAttr(usAttrName);
  } else {
    Wanted.AppendEmbObjAttr(usAttrName);
    m_InfoList.Append(Wanted);
  }
  return S_OK;
}

HRESULT KDNEmbObjInfoList::GetInfoList(CATListValKDNEmbObjInfo* pInfoList) const {
  KDN_DEBUG_SCOPE("KDNEmbObjInfoList::GetInfoList");
  KDN_CHECK_ASSERT(pInfoList != NULL);
  *pInfoList = m_InfoList;
  KDN_RETURN_OK;
}

void KDNEmbObjInfo::Print() const {
  if (!KDNDebugUtil::IsTraceOn()) return;
  KDNDebugUtil::WriteLine(m_usEmbObjName, ":", m_EmbObjAttrs.Size());
  for (int i = 1; i <= m_EmbObjAttrs.Size(); i++) KDNDebugUtil::WriteLine(i, ".:", m_EmbObjAttrs[i]);
}

void KDNEmbObjInfoList::Print() const {
  if (!KDNDebugUtil::IsTraceOn()) return;
  KDNDebugUtil::WriteLine("KDNEmbObjInfoList::Print");
  for (int i = 1; i <= m_InfoList.Size(); i++) {
    KDNDebugUtil::WriteLine("i:", i);
    m_InfoList[i].Print();
  }
  KDNDebugUtil::WriteLine("");
}
