// Custom synchronisation data of a product node.

#include "KDNCustomSyncInfo.h"

#include "KDNContainerXml.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNTraceUtil.h"

// Carries the synchronisation data of one node under a key drawn from this counter, which all
// instances share. SetData fills the record and gives it the next number as key; DataIsSet takes a
// non-empty key as the sign that data is present, and ClearData empties the key again. The second
// instance name comes in its own step through SetInstanceName2. ToXml writes the record without
// its key.
int KDNCustomSyncInfo::s_KeyIndex = 0;

KDNCustomSyncInfo::KDNCustomSyncInfo() : m_bIsInstance(FALSE), m_bIsBom(FALSE) {}

KDNCustomSyncInfo::KDNCustomSyncInfo(const KDNCustomSyncInfo& iOther) = default;

KDNCustomSyncInfo& KDNCustomSyncInfo::operator=(const KDNCustomSyncInfo& iOther) = default;

KDNCustomSyncInfo::~KDNCustomSyncInfo() = default;

HRESULT KDNCustomSyncInfo::SetData(const CATBoolean& bIsInstance, const CATBoolean& bIsBom,
                                   const CATUnicodeString& usDialogXml, const KDNIPdmNode_var& spIPdmNode,
                                   const CATUnicodeString& usParentPartNumber, const CATUnicodeString& usInstanceName1)
{
  KDN_DEBUG_SCOPE("KDNCustomSyncInfo::SetData");
  m_bIsInstance = bIsInstance;
  m_bIsBom = bIsBom;
  m_usDialogXml = usDialogXml;
  m_spIPdmNode = spIPdmNode;
  m_usParentPartNumber = usParentPartNumber;
  m_usInstanceName1 = usInstanceName1;

  // Raised before it is formatted, so the first key is "1". A second SetData on the same object
  // draws a new number, "2", and the old key is not used again.
  s_KeyIndex++;
  m_usKey.BuildFromNum(s_KeyIndex, "%d");
  const int StrLength = m_usKey.GetLengthInChar();
  KDN_CHECK_ASSERT(StrLength > 0);

  if (KDNDebugUtil::IsTraceOn())
    KDNDebugUtil::WriteLine("KDNCustomSyncInfo::SetData -> '", m_usKey, "' -> '", m_usDialogXml, "' / '",
                            KDNTraceUtil::GetNodeString(m_spIPdmNode), "'");
  KDN_RETURN_OK;
}

// SetData does not touch this name. When a record is filled again without ClearData, the name of
// the previous data stays until it is set anew.
HRESULT KDNCustomSyncInfo::SetInstanceName2(const CATUnicodeString& usInstanceName2)
{
  m_usInstanceName2 = usInstanceName2;
  KDN_RETURN_OK;
}

CATBoolean KDNCustomSyncInfo::DataIsSet(CATUnicodeString* pusKey) const
{
  // Handed out even when the result is FALSE; the caller then gets an empty key.
  if (pusKey) *pusKey = m_usKey;
  return m_usKey.IsNull() ? FALSE : TRUE;
}

// Emptying the key is what makes DataIsSet return FALSE. The instance and BOM flags keep their
// last values, and the counter runs on.
void KDNCustomSyncInfo::ClearData()
{
  m_usDialogXml.Reset();
  m_spIPdmNode = NULL_var;
  m_usParentPartNumber.Reset();
  m_usInstanceName1.Reset();
  m_usInstanceName2.Reset();
  m_usKey.Reset();
}

HRESULT KDNCustomSyncInfo::ToXml(CATUnicodeString* pusXmlString) const
{
  KDN_DEBUG_SCOPE("KDNCustomSyncInfo::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);

  // Built in a local string and assigned at the end, so a failed call leaves the caller's string
  // as it was. On success its former content is replaced, whereas KDNDialogAttributeList::ToXml
  // appends.
  CATUnicodeString usXml("<customSyncInfo");
  HRESULT hr = KDNContainerXml::AppendAttribute("isInstance", m_bIsInstance ? "true" : "false", &usXml);
  // Each step runs only if the one before succeeded, so the first failure survives to the single
  // check below.
  if (SUCCEEDED(hr)) hr = KDNContainerXml::AppendAttribute("isBom", m_bIsBom ? "true" : "false", &usXml);
  if (SUCCEEDED(hr)) hr = KDNContainerXml::AppendAttribute("parentPartNumber", m_usParentPartNumber, &usXml);
  if (SUCCEEDED(hr)) hr = KDNContainerXml::AppendAttribute("instanceName1", m_usInstanceName1, &usXml);
  if (SUCCEEDED(hr)) hr = KDNContainerXml::AppendAttribute("instanceName2", m_usInstanceName2, &usXml);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");
  usXml += " >";
  usXml += "<dialog>";
  // Inserted unescaped: the dialog string must be well-formed XML by itself, or the whole element
  // is broken.
  usXml += m_usDialogXml;
  usXml += "</dialog>";

  // The corresponding node writes itself; a node that cannot only drops the
  // element.
  CATUnicodeString usNodeXml;
  const CATBoolean bOn = TRUE, bOff = FALSE;
  // The node is tried as an object first and as a relation second. If it is unset or supports
  // neither, both handlers are null and the code becomes E_FAIL, which leads to the trace branch
  // below and is not returned.
  KDNIPdmObjNode_var spIPdmObjNode = m_spIPdmNode;
  if (!!spIPdmObjNode) {
    hr = spIPdmObjNode->ToXml(&usNodeXml, CATUnicodeString(), CATUnicodeString(), bOff, bOn, bOn, NULL, NULL, bOff);
  } else {
    KDNIPdmRelNode_var spIPdmRelNode = m_spIPdmNode;
    hr = !!spIPdmRelNode ? spIPdmRelNode->ToXml(&usNodeXml, CATUnicodeString(), CATUnicodeString(), bOff, bOn, bOn)
                         : E_FAIL;
  }
  if (SUCCEEDED(hr) && !usNodeXml.IsNull()) {
    usXml += "<correspondingPdmNode>";
    usXml += usNodeXml;
    usXml += "</correspondingPdmNode>";
  } else {
    KDN_TRACE("no XML of the corresponding node '", KDNTraceUtil::GetNodeString(m_spIPdmNode), "'");
  }
  usXml += "</customSyncInfo>";
  *pusXmlString = usXml;
  KDN_RETURN_OK;
}
