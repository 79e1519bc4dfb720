// The instances of one part-to-part relation and their request fragment.

#include "KDNPartToPartRelInstanceInfo.h"

#include "CATMathTransformation.h"
#include "KDNCatiaProperties.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNIPdmNode.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"
#include "KDNTrafoMatrix.h"

namespace {

const char* const MatrixElementNames[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                            "31", "32", "33", "34", "41", "42", "43", "44"};

}  // namespace

KDNPartToPartRelInstanceInfo::KDNPartToPartRelInstanceInfo() = default;

KDNPartToPartRelInstanceInfo::KDNPartToPartRelInstanceInfo(const KDNPartToPartRelInstanceInfo& iOther) = default;

KDNPartToPartRelInstanceInfo& KDNPartToPartRelInstanceInfo::operator=(const KDNPartToPartRelInstanceInfo& iOther) =
    default;

KDNPartToPartRelInstanceInfo::~KDNPartToPartRelInstanceInfo() = default;

HRESULT KDNPartToPartRelInstanceInfo::SetPartToPartPdmRelation(const KDNIPdmRelNode_var& spIPdmRelNode)
{
  KDN_DEBUG_SCOPE("KDNPartToPartRelInstanceInfo::SetPartToPartPdmRelation");
  if (!spIPdmRelNode) KDN_RETURN_FAIL;
  m_spIPdmRelNodeOnPartToPartPdmRelation = spIPdmRelNode;
  KDN_RETURN_OK;
}

HRESULT KDNPartToPartRelInstanceInfo::GetPartToPartPdmRelation(KDNIPdmRelNode_var* pspIPdmRelNode) const
{
  KDN_DEBUG_SCOPE("KDNPartToPartRelInstanceInfo::GetPartToPartPdmRelation");
  if (!pspIPdmRelNode) KDN_RETURN_FAIL;
  *pspIPdmRelNode = m_spIPdmRelNodeOnPartToPartPdmRelation;
  if (!*pspIPdmRelNode) KDN_RETURN_FAIL;
  KDN_RETURN_OK;
}

HRESULT KDNPartToPartRelInstanceInfo::AppendTrafoMatrixInfo(CATMathTransformation* pTrafo, const int& iMatrixIndex,
                                                            const CATUnicodeString& usInstanceName)
{
  KDN_DEBUG_SCOPE("KDNPartToPartRelInstanceInfo::AppendTrafoMatrixInfo");
  if (!pTrafo) KDN_RETURN_FAIL;
  m_Trafos.Append(pTrafo);
  m_MatrixIndices.Append(iMatrixIndex);
  m_InstanceNames.Append(usInstanceName);
  KDN_RETURN_OK;
}

HRESULT KDNPartToPartRelInstanceInfo::GetTrafoMatrixInfos(CATListPtrCATMathTransformation* pTrafos,
                                                          CATRawCollint* pMatrixIndices,
                                                          CATListValCATUnicodeString* pInstanceNames) const
{
  KDN_DEBUG_SCOPE("KDNPartToPartRelInstanceInfo::GetTrafoMatrixInfos");
  if (!pTrafos || !pMatrixIndices || !pInstanceNames) KDN_RETURN_FAIL;
  if (m_Trafos.Size() != m_MatrixIndices.Size() || m_Trafos.Size() != m_InstanceNames.Size()) KDN_RETURN_FAIL;
  *pTrafos = m_Trafos;
  *pMatrixIndices = m_MatrixIndices;
  *pInstanceNames = m_InstanceNames;
  KDN_RETURN_OK;
}

HRESULT KDNPartToPartRelInstanceInfo::ToXml(CATUnicodeString* pusXmlString, unsigned char bWithRelation) const
{
  KDN_DEBUG_SCOPE("KDNPartToPartRelInstanceInfo::ToXml");
  KDN_CHECK_ASSERT(pusXmlString != NULL);

  // The values of each matrix element over all instances.
  CATListValCATUnicodeString ElementValues[16];
  for (int i = 1; i <= m_Trafos.Size(); i++) {
    const CATMathTransformation* pTrafo = m_Trafos[i];
    KDN_CHECK_ASSERT(pTrafo != NULL);
    double Coef[12];
    pTrafo->GetCoef(Coef);
    KDNTrafoMatrix TrafoMatrix;
    HRESULT hr = TrafoMatrix.SetCatiaMatrixValues(Coef);
    KDN_CHECK_HR(hr, "TrafoMatrix.SetCatiaMatrixValues");
    CATUnicodeString usValues[16];
    hr = TrafoMatrix.GetPdmMatrixValues(&usValues[0], &usValues[1], &usValues[2], &usValues[3], &usValues[4],
                                        &usValues[5], &usValues[6], &usValues[7], &usValues[8], &usValues[9],
                                        &usValues[10], &usValues[11], &usValues[12], &usValues[13], &usValues[14],
                                        &usValues[15]);
    KDN_CHECK_HR(hr, "TrafoMatrix.GetPdmMatrixValues");
    for (int j = 0; j < 16; j++) ElementValues[j].Append(usValues[j]);
  }

  CATListValCATUnicodeString MatrixIndices;
  for (int i = 1; i <= m_MatrixIndices.Size(); i++) {
    CATUnicodeString usIndex;
    usIndex.BuildFromNum(m_MatrixIndices[i], "%d");
    MatrixIndices.Append(usIndex);
  }
  CATUnicodeString usMatrixIndices, usInstanceNames;
  HRESULT hr = KDNStringUtil::ConvertKdnInfoStringList(MatrixIndices, &usMatrixIndices);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");
  hr = KDNStringUtil::ConvertKdnInfoStringList(m_InstanceNames, &usInstanceNames);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");

  const CATUnicodeString usMatrixTag = KDNPdmSessionUtil::GetCatiaMatrixTag();
  CATUnicodeString usAttrPrefix = KDNPdmSessionUtil::GetCatiaMatrixAttr();
  hr = KDNStringUtil::ConvertDisplayStringToXmlString(&usAttrPrefix, TRUE, FALSE);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertDisplayStringToXmlString");

  CATUnicodeString usFragment("<");
  usFragment += usMatrixTag;
  usFragment += ">";
  for (int j = 0; j < 16; j++) {
    CATUnicodeString usJoined;
    hr = KDNStringUtil::ConvertKdnInfoStringList(ElementValues[j], &usJoined);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoStringList");
    // The values are numbers as "%.16g" writes them: nothing to escape.
    usFragment += "<a name=\"";
    usFragment += usAttrPrefix;
    usFragment += MatrixElementNames[j];
    usFragment += "\">";
    usFragment += usJoined;
    usFragment += "</a>";
  }
  usFragment += "</";
  usFragment += usMatrixTag;
  usFragment += ">";

  // Instance names are escaped by the properties writer, once.
  KDNCatiaProperties Properties;
  Properties.AppendCatiaProperty(KDNPdmSessionUtil::GetCatiaUnitKdnAttr(), "1.0");
  Properties.AppendCatiaProperty(KDNPdmSessionUtil::GetInstanceNamesKdnInfoAttr(), usInstanceNames);
  Properties.AppendCatiaProperty(KDNPdmSessionUtil::GetMatrixIndicesAttr(), usMatrixIndices);
  hr = Properties.ToXml(&usFragment);
  KDN_CHECK_HR(hr, "Properties.ToXml");

  if (!bWithRelation) {
    *pusXmlString += usFragment;
    KDN_RETURN_OK;
  }

  KDN_CHECK_VAR(m_spIPdmRelNodeOnPartToPartPdmRelation);
  CATUnicodeString usRelationXml;
  const CATBoolean bOn = TRUE;
  hr = m_spIPdmRelNodeOnPartToPartPdmRelation->ToXml(&usRelationXml, usFragment, CATUnicodeString(), bOn, bOn, bOn);
  KDN_CHECK_HR(hr, "m_spIPdmRelNodeOnPartToPartPdmRelation->ToXml");
  *pusXmlString += usRelationXml;
  KDN_RETURN_OK;
}

void KDNPartToPartRelInstanceInfo::Print() const
{
  KDN_DEBUG_SCOPE("KDNPartToPartRelInstanceInfo::Print");
  if (!KDNDebugUtil::IsTraceOn()) return;

  CATUnicodeString usDescription("<NULL_var>");
  KDNIPdmNode_var spIPdmNode = m_spIPdmRelNodeOnPartToPartPdmRelation;
  if (!!spIPdmNode) {
    CATUnicodeString usNodeDescription;
    if (SUCCEEDED(spIPdmNode->GetDescriptionString(&usNodeDescription, FALSE)))
      usDescription = usNodeDescription;
    else
      usDescription = "<no description string>";
  }
  KDNDebugUtil::WriteLine("KDNPartToPartRelInstanceInfo -> part-to-part relation:[", usDescription, "]");
  if (m_MatrixIndices.Size() != m_InstanceNames.Size()) {
    KDNDebugUtil::WriteLine("incorrect sizes !");
    return;
  }
  for (int i = 1; i <= m_MatrixIndices.Size(); i++)
    KDNDebugUtil::WriteLine("i:[", i, "], trafo index:[", m_MatrixIndices[i], "], instance name:[",
                            m_InstanceNames[i], "]");
  KDNDebugUtil::WriteLine("");
}

int KDNPartToPartRelInstanceInfo::operator==(const KDNPartToPartRelInstanceInfo& iOther) const
{
  const CATBaseUnknown_var spRelation(m_spIPdmRelNodeOnPartToPartPdmRelation);
  const CATBaseUnknown_var spOtherRelation(iOther.m_spIPdmRelNodeOnPartToPartPdmRelation);
  if (!(spRelation == spOtherRelation)) return 0;
  if (m_Trafos != iOther.m_Trafos) return 0;
  if (m_MatrixIndices != iOther.m_MatrixIndices) return 0;
  if (m_InstanceNames != iOther.m_InstanceNames) return 0;
  return 1;
}

int KDNPartToPartRelInstanceInfo::operator!=(const KDNPartToPartRelInstanceInfo& iOther) const
{
  return *this == iOther ? 0 : 1;
}
