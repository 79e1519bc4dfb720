// Changed CATIA properties of one product-structure node.

#include "KDNChangedCatiaPropertiesInfo.h"

#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIRepNode.h"
#include "KDNPdmGraphUtil.h"
#include "KDNTraceUtil.h"

KDNChangedCatiaPropertiesInfo::KDNChangedCatiaPropertiesInfo() = default;

KDNChangedCatiaPropertiesInfo::KDNChangedCatiaPropertiesInfo(const KDNChangedCatiaPropertiesInfo& iOther) = default;

KDNChangedCatiaPropertiesInfo& KDNChangedCatiaPropertiesInfo::operator=(
    const KDNChangedCatiaPropertiesInfo& iOther) = default;

KDNChangedCatiaPropertiesInfo::~KDNChangedCatiaPropertiesInfo() = default;

HRESULT KDNChangedCatiaPropertiesInfo::SetPdmProdStrucNode(const KDNIPdmNode_var& spIPdmNodeOnProdStrucNode)
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::SetPdmProdStrucNode");
  KDN_CHECK_ASSERT(spIPdmNodeOnProdStrucNode != NULL_var);
  m_spIPdmNodeOnProdStruc = spIPdmNodeOnProdStrucNode;
  KDN_RETURN_OK;
}

HRESULT KDNChangedCatiaPropertiesInfo::GetPdmProdStrucNode(KDNIPdmNode_var* pspIPdmNodeOnProdStrucNode) const
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::GetPdmProdStrucNode");
  KDN_CHECK_ASSERT(pspIPdmNodeOnProdStrucNode != NULL);
  *pspIPdmNodeOnProdStrucNode = m_spIPdmNodeOnProdStruc;
  KDN_CHECK_ASSERT(*pspIPdmNodeOnProdStrucNode != NULL_var);
  KDN_RETURN_OK;
}

HRESULT KDNChangedCatiaPropertiesInfo::AppendChangedCatiaProperty(const CATUnicodeString& usPropName,
                                                                  const CATUnicodeString& usPropValue)
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::AppendChangedCatiaProperty");
  KDN_CHECK_ASSERT(usPropName != "");
  if (m_PropNames.Locate(usPropName) > 0) KDN_RETURN_OK;
  m_PropNames.Append(usPropName);
  m_PropValues.Append(usPropValue);
  KDN_RETURN_OK;
}

HRESULT KDNChangedCatiaPropertiesInfo::AppendChangedCatiaProperties(const KDNChangedCatiaPropertiesInfo& iOther)
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::AppendChangedCatiaProperties");
  CATListValCATUnicodeString Names, Values;
  const HRESULT hrRead = iOther.GetChangedCatiaProperties(&Names, &Values);
  KDNErrorUtil::ForgetError(hrRead);
  for (int i = 1; i <= Names.Size() && i <= Values.Size(); i++) {
    const int iHeld = m_PropNames.Locate(Names[i]);
    if (iHeld > 0) {
      KDN_TRACE_LINE("Property '", Names[i], "' already exists:");
      if (m_PropValues[iHeld] != Values[i]) {
        KDN_TRACE_LINE("\tOld value '", m_PropValues[iHeld], "' replaced by new value '", Values[i], "'");
        m_PropValues[iHeld] = Values[i];
      } else {
        KDN_TRACE_LINE("\tIt has already the value '", Values[i], "'");
      }
      continue;
    }
    const HRESULT hr = AppendChangedCatiaProperty(Names[i], Values[i]);
    KDN_CHECK_HR(hr, "this.AppendChangedCatiaProperty");
  }
  KDN_RETURN_OK;
}

HRESULT KDNChangedCatiaPropertiesInfo::GetChangedCatiaProperties(CATListValCATUnicodeString* pPropNames,
                                                                 CATListValCATUnicodeString* pPropValues) const
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::GetChangedCatiaProperties");
  KDN_CHECK_ASSERT(pPropNames != NULL);
  KDN_CHECK_ASSERT(pPropValues != NULL);
  KDN_CHECK_ASSERT(m_PropNames.Size() == m_PropValues.Size());
  *pPropNames = m_PropNames;
  *pPropValues = m_PropValues;
  KDN_RETURN_OK;
}

unsigned char KDNChangedCatiaPropertiesInfo::ChangedPropertiesExist() const { return m_PropNames.Size() > 0 ? 1 : 0; }

void KDNChangedCatiaPropertiesInfo::Empty()
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::Empty");
  if (KDNDebugUtil::IsTraceOn()) {
    KDN_TRACE_LINE("KDNChangedCatiaPropertiesInfo::Empty -> '", KDNTraceUtil::GetNodeString(m_spIPdmNodeOnProdStruc),
                   "': removing properties:");
    KDNTraceUtil::PrintStringList(m_PropNames);
    KDNTraceUtil::PrintStringList(m_PropValues);
  }
  m_PropNames.RemoveAll();
  m_PropValues.RemoveAll();
}

// A trace helper: it never fails, so that tracing cannot change a result.
HRESULT KDNChangedCatiaPropertiesInfo::Print() const
{
  KDN_DEBUG_SCOPE("KDNChangedCatiaPropertiesInfo::Print");
  if (!KDNDebugUtil::IsTraceOn()) KDN_RETURN_OK;
  KDNDebugUtil::WriteLine("KDNChangedCatiaPropertiesInfo::Print");
  if (!!m_spIPdmNodeOnProdStruc) {
    // The text of the first PDM-window node that shows the node.
    CATUnicodeString usDisplayString("null");
    KDNIRepNode_var spIRepNode;
    HRESULT hr = KDNPdmGraphUtil::GetFirstRepNode(m_spIPdmNodeOnProdStruc, &spIRepNode);
    KDNErrorUtil::ForgetError(hr);
    if (FAILED(hr) || !spIRepNode) {
      KDNDebugUtil::WriteLine(kdnDebugScope.GetContextCharPtr(), ":", kdnDebugScope.GetLineNumber(), " -> ",
                              "spIRepNode == NULL_var");
    } else {
      hr = spIRepNode->GetDisplayString(&usDisplayString, FALSE);
      if (FAILED(hr)) {
        KDN_CHECK_HR_TRACE(hr, "spIRepNode->GetDisplayString");
        KDNErrorUtil::ForgetError(hr);
        usDisplayString = "?";
      }
    }
    KDNDebugUtil::WriteLine("product structure node:[", usDisplayString, "]");
  } else {
    KDNDebugUtil::WriteLine("product structure node:[?]");
  }
  for (int i = 1; i <= m_PropNames.Size() && i <= m_PropValues.Size(); i++)
    KDNDebugUtil::WriteLine(i, ". property:[", m_PropNames[i], "][", m_PropValues[i], "]");
  KDN_RETURN_OK;
}

int KDNChangedCatiaPropertiesInfo::operator==(const KDNChangedCatiaPropertiesInfo& iOther) const
{
  if (!m_spIPdmNodeOnProdStruc) return 0;
  // A record without a node answers with a failure: it equals nothing.
  KDNIPdmNode_var spIPdmNodeOfOther;
  const HRESULT hr = iOther.GetPdmProdStrucNode(&spIPdmNodeOfOther);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return 0;
  }
  return m_spIPdmNodeOnProdStruc == spIPdmNodeOfOther ? 1 : 0;
}

int KDNChangedCatiaPropertiesInfo::operator!=(const KDNChangedCatiaPropertiesInfo& iOther) const
{
  return *this == iOther ? 0 : 1;
}
