// Part-to-file entries of the object levels of PDM trees.

#include "KDNPdmTreeObjPartToFileInfo.h"

#include <new>

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNSchemaElementUtil.h"
#include "KDNStringUtil.h"

namespace {

// The names of usText split at "|", built into *pCache on first use (from a
// local list, so that a failure keeps nothing), then copied to *pNames.
HRESULT GetSplitNames(const CATUnicodeString& usText, CATListValCATUnicodeString* pCache,
                      CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObjPartToFileInfo::GetSplitNames");
  if (pCache->Size() == 0) {
    CATListValCATUnicodeString Names;
    HRESULT hr = KDNStringUtil::ConvertStringToList(usText, "|", &Names);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
    *pCache = Names;
  }
  *pNames = *pCache;
  KDN_RETURN_OK;
}

}  // namespace

KDNPdmTreeObjPartToFileInfo::KDNPdmTreeObjPartToFileInfo() = default;

KDNPdmTreeObjPartToFileInfo::~KDNPdmTreeObjPartToFileInfo() = default;

KDNSchemaElementBase* KDNPdmTreeObjPartToFileInfo::CreateObject() {
  return new (std::nothrow) KDNPdmTreeObjPartToFileInfo();
}

void KDNPdmTreeObjPartToFileInfo::Empty() {
  m_PartClassNames.RemoveAll();
  m_FileClassNames.RemoveAll();
  m_usFileType = "";
  m_usPartClass = "";
  m_usFileClass = "";
}

HRESULT KDNPdmTreeObjPartToFileInfo::InitFromElement(const CATIDOMElement_var& spIDOMElement) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObjPartToFileInfo::InitFromElement");
  Empty();
  KDN_CHECK_VAR(spIDOMElement);
  HRESULT hr = spIDOMElement->GetAttribute("partClass", m_usPartClass);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute partClass");
  hr = spIDOMElement->GetAttribute("fileClass", m_usFileClass);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute fileClass");
  hr = spIDOMElement->GetAttribute("fileType", m_usFileType);
  KDN_CHECK_HR(hr, "spIDOMElement->GetAttribute fileType");
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObjPartToFileInfo::GetPartClassNames(CATListValCATUnicodeString* pPartClassNames) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObjPartToFileInfo::GetPartClassNames");
  KDN_CHECK_ASSERT(pPartClassNames != NULL);
  HRESULT hr = GetSplitNames(m_usPartClass, &m_PartClassNames, pPartClassNames);
  KDN_CHECK_HR(hr, "GetSplitNames");
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObjPartToFileInfo::GetFileClassNames(CATListValCATUnicodeString* pFileClassNames) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObjPartToFileInfo::GetFileClassNames");
  KDN_CHECK_ASSERT(pFileClassNames != NULL);
  HRESULT hr = GetSplitNames(m_usFileClass, &m_FileClassNames, pFileClassNames);
  KDN_CHECK_HR(hr, "GetSplitNames");
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObjPartToFileInfo::ToXmlString(CATUnicodeString* pusXmlString) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObjPartToFileInfo::ToXmlString");
  KDN_CHECK_ASSERT(pusXmlString != NULL);
  // A list that cannot be split is written as an empty list.
  CATListValCATUnicodeString PartClassNames, FileClassNames;
  if (FAILED(GetPartClassNames(&PartClassNames))) PartClassNames.RemoveAll();
  if (FAILED(GetFileClassNames(&FileClassNames))) FileClassNames.RemoveAll();
  using KDNSchemaElementUtil::BraceForm;
  using KDNSchemaElementUtil::XmlAttribute;
  *pusXmlString = CATUnicodeString("<pdmTreeObjPartToFileInfo") + XmlAttribute("partClass", BraceForm(PartClassNames)) +
                  XmlAttribute("fileClass", BraceForm(FileClassNames)) + XmlAttribute("fileType", m_usFileType) +
                  "/>";
  KDN_RETURN_OK;
}

HRESULT KDNPdmTreeObjPartToFileInfo::ToString(CATUnicodeString* pusString) {
  KDN_DEBUG_SCOPE("KDNPdmTreeObjPartToFileInfo::ToString");
  KDN_CHECK_ASSERT(pusString != NULL);
  *pusString = CATUnicodeString("partClass:[") + m_usPartClass + "] fileClass:[" + m_usFileClass + "] fileType:[" +
               m_usFileType + "] ";
  KDN_RETURN_OK;
}
