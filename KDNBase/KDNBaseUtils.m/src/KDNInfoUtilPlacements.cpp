// Information about the session's objects: the placements of PDM relations
// (4 x 4 matrices in the "KdnInfo" entries, one list item per instance for a
// multi-quantity relation) as the twelve coefficients of a CATIA placement.

#include <cmath>
#include <string>
#include <unordered_map>

#include "CATListOfCATUnicodeString.h"
#include "CATListValKDNTrafoMatrix.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNInfoUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNStringUtil.h"

namespace {

// Element codes in PDM order, and the PDM element of each CATIA coefficient.
const char* const kPlacementElements[16] = {"11", "12", "13", "14", "21", "22", "23", "24",
                                            "31", "32", "33", "34", "41", "42", "43", "44"};
const int kPlacementElementOfCoefficient[12] = {0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14};
const double kPlacementIdentity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// The sixteen entry names ("<matrix attribute><element>") for the session's
// matrix attribute, made again only when that attribute's name changes: every
// instance of a load reads twelve of them.
struct PlacementEntryNames {
  bool bMade = false;
  CATUnicodeString usBase;
  CATUnicodeString Names[16];
};

const CATUnicodeString* PlacementNames() {
  // Made once and never destroyed, like the session's other remembered names.
  static PlacementEntryNames* s_pNames = new PlacementEntryNames;
  const CATUnicodeString usBase = KDNPdmSessionUtil::GetCatiaMatrixAttr();
  if (!s_pNames->bMade || s_pNames->usBase != usBase) {
    for (int e = 0; e < 16; e++) s_pNames->Names[e] = usBase + kPlacementElements[e];
    s_pNames->usBase = usBase;
    s_pNames->bMade = true;
  }
  return s_pNames->Names;
}

// A coefficient's text as a number. The identity's coefficients and other
// one-digit texts, the most frequent in placements, are read directly: the
// general reader gives exactly the same values for them.
int PlacementReadNumber(const CATUnicodeString& usText, double* pdValue) {
  const std::u16string& units = usText.GetUnits();
  if (units.size() == 1 && units[0] >= u'0' && units[0] <= u'9') {
    *pdValue = static_cast<double>(units[0] - u'0');
    return 1;
  }
  return KDNStringUtil::ReadFiniteNumber(usText, pdValue);
}

// Whether the text is the one the identity has for the coefficient ("1" on
// the diagonal, "0" elsewhere).
bool PlacementIsIdentityText(const CATUnicodeString& usText, int iCoefficient) {
  const std::u16string& units = usText.GetUnits();
  return units.size() == 1 && units[0] == (kPlacementIdentity[iCoefficient] == 1 ? u'1' : u'0');
}

void PlacementSetIdentity(double oMatrix[12]) {
  for (int i = 0; i < 12; i++) oMatrix[i] = kPlacementIdentity[i];
}

// The unit factor scales the translation; an unreadable, empty, "1.0", non
// numeric or zero factor is ignored.
void PlacementApplyUnit(const KDNIPdmNode_var& spIPdmNode, double oMatrix[12], const char* pcForm) {
  CATUnicodeString usUnit;
  const HRESULT hr = spIPdmNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetCatiaUnitKdnAttr(), &usUnit, TRUE, NULL, TRUE);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    return;
  }
  double dFactor = 0.0;
  if (usUnit == "" || usUnit == "1.0" || KDNStringUtil::ReadFiniteNumber(usUnit, &dFactor) != 1 || dFactor == 0.0)
    return;
  KDN_TRACE_LINE("KDNInfoUtil::GetCatiaMatrixFromPdm (", pcForm, ") -> CatiaUnit:[", dFactor,
                 "], old matrix values:[", oMatrix[9], "]/[", oMatrix[10], "]/[", oMatrix[11], "]");
  for (int i = 9; i < 12; i++) oMatrix[i] *= dFactor;
  KDN_TRACE_LINE("KDNInfoUtil::GetCatiaMatrixFromPdm (", pcForm, ") -> CatiaUnit:[", dFactor,
                 "], new matrix values:[", oMatrix[9], "]/[", oMatrix[10], "]/[", oMatrix[11], "]");
}

// What the one-instance reads of a multi-quantity relation need, worked out
// once per relation and user action: the load synchronisation and the change
// detection ask for every instance of a relation in turn, and copying the
// relation's cached lists for each of them made that quadratic. The relation
// is held while it is remembered, so that its address cannot stand for
// another node.
struct PlacementMemo {
  KDNIPdmRelNode_var spIPdmRelNode;
  int iActionIndex = 0;
  CATListValKDNTrafoMatrix Matrices;
  CATRawCollint Indices;
  std::unordered_map<std::u16string, int> FirstPositions;
};

PlacementMemo& PlacementMemoInstance() {
  // Made once and never destroyed: it may hold a node at process exit.
  static PlacementMemo* s_pMemo = new PlacementMemo;
  return *s_pMemo;
}

HRESULT PlacementMemoFor(const KDNIPdmRelNode_var& spIPdmRelNode, const PlacementMemo** ppMemo) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaMatrixFromPdm");
  PlacementMemo& memo = PlacementMemoInstance();
  const int iActionIndex = KDNGlobVarsUtil::GetCurrentActionIndex();
  const CATBaseUnknown* pNode = spIPdmRelNode;
  const CATBaseUnknown* pRemembered = memo.spIPdmRelNode;
  if (pRemembered != NULL && pRemembered == pNode && memo.iActionIndex == iActionIndex) {
    *ppMemo = &memo;
    KDN_RETURN_OK;
  }
  memo.spIPdmRelNode = NULL_var;
  memo.Matrices.RemoveAll();
  memo.Indices.RemoveAll();
  memo.FirstPositions.clear();

  unsigned char bIsMultiQuantity = FALSE;
  CATListValCATUnicodeString Names;
  CATRawCollint Indices;
  HRESULT hr = KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, &Names, NULL, &Indices, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  KDN_CHECK_ASSERT(bIsMultiQuantity);
  CATListValKDNTrafoMatrix Matrices;
  hr = KDNInfoUtil::GetTrafoMatrixInformation(spIPdmRelNode, &Matrices);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetTrafoMatrixInformation");
  memo.Matrices = Matrices;
  memo.Indices = Indices;
  memo.FirstPositions.reserve(static_cast<size_t>(Names.Size()));
  for (int i = 1; i <= Names.Size(); i++) memo.FirstPositions.emplace(Names[i].GetUnits(), i);
  memo.iActionIndex = iActionIndex;
  memo.spIPdmRelNode = spIPdmRelNode;
  *ppMemo = &memo;
  KDN_RETURN_OK;
}

HRESULT PlacementsReadAll(const KDNIPdmRelNode_var& spIPdmRelNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                          CATListValCATUnicodeString* pInstanceNames, unsigned char* pbIsMultiQuantity) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaMatrixFromPdm");
  const KDNIPdmNode_var spIPdmNode = spIPdmRelNode;
  KDN_CHECK_VAR(spIPdmNode);
  HRESULT hr = KDNInfoUtil::IsMultiQuantityRelation(spIPdmRelNode, pbIsMultiQuantity, pInstanceNames, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  if (*pbIsMultiQuantity) {
    hr = KDNInfoUtil::GetTrafoMatrixInformation(spIPdmRelNode, pTrafoMatrices);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetTrafoMatrixInformation");
    // Callers pair the n-th name with the n-th matrix.
    KDN_CHECK_ASSERT(pTrafoMatrices->Size() == pInstanceNames->Size());
    KDN_RETURN_OK;
  }
  double Coefficients[12];
  PlacementSetIdentity(Coefficients);
  hr = KDNInfoUtil::GetCatiaMatrixFromPdm(spIPdmNode, Coefficients, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaMatrixFromPdm");
  CATUnicodeString usInstanceName;
  hr = KDNInfoUtil::GetCatiaInstanceNameFromPdm(spIPdmNode, &usInstanceName, TRUE,
                                                KDNPdmSessionUtil::GetInstanceNameKdnInfoAttr());
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaInstanceNameFromPdm");
  KDNTrafoMatrix Matrix;
  hr = Matrix.SetCatiaMatrixValues(Coefficients);
  KDN_CHECK_HR(hr, "Matrix.SetCatiaMatrixValues");
  pTrafoMatrices->Append(Matrix);
  pInstanceNames->Append(usInstanceName);
  KDN_RETURN_OK;
}

const KDNInfoUtil::Services kInfoUtilPlacementsDefaults = {&PlacementsReadAll};
const KDNInfoUtil::Services* s_pInfoUtilPlacementsServices = &kInfoUtilPlacementsDefaults;

}  // namespace

HRESULT KDNInfoUtil::GetTrafoMatrixInformation(const KDNIPdmRelNode_var& spIPdmRelNode,
                                               CATListValKDNTrafoMatrix* pTrafoMatrices) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetTrafoMatrixInformation");
  KDN_CHECK_VAR(spIPdmRelNode);
  KDN_CHECK_ASSERT(pTrafoMatrices != NULL);
  if (SUCCEEDED(spIPdmRelNode->GetCachedTrafoMatrices(pTrafoMatrices))) KDN_RETURN_OK;
  const KDNIPdmNode_var spIPdmNode = spIPdmRelNode;
  KDN_CHECK_VAR(spIPdmNode);

  const CATUnicodeString* pNames = PlacementNames();
  // All sixteen entries first, then their lists.
  CATUnicodeString Values[16];
  for (int e = 0; e < 16; e++) {
    const HRESULT hr = spIPdmNode->GetKdnInfoAttr(pNames[e], &Values[e], TRUE, NULL, TRUE);
    KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
  }
  CATListValCATUnicodeString Lists[16];
  for (int e = 0; e < 16; e++) {
    const HRESULT hr = KDNStringUtil::ConvertKdnInfoListAttrString(Values[e], &Lists[e]);
    KDN_CHECK_HR(hr, "KDNStringUtil::ConvertKdnInfoListAttrString");
  }
  const int n = Lists[0].Size();
  for (int e = 1; e < 16; e++) {
    if (Lists[e].Size() == n) continue;
    CATUnicodeString usCondition("Matrix");
    usCondition += kPlacementElements[e];
    usCondition += "Values.Size() == Matrix11Values.Size()";
    return KDNErrorUtil::AssertionFailedReturn(usCondition.ConvertToChar(), __FILE__, __LINE__);
  }
  CATListValKDNTrafoMatrix Matrices;
  for (int i = 1; i <= n; i++) {
    KDNTrafoMatrix Matrix;
    const HRESULT hr = Matrix.SetPdmMatrixValues(
        Lists[0][i], Lists[1][i], Lists[2][i], Lists[3][i], Lists[4][i], Lists[5][i], Lists[6][i], Lists[7][i],
        Lists[8][i], Lists[9][i], Lists[10][i], Lists[11][i], Lists[12][i], Lists[13][i], Lists[14][i], Lists[15][i]);
    if (FAILED(hr)) {
      pTrafoMatrices->Append(Matrices);
      return KDNErrorUtil::HResultFailedReturn(hr, "Matrix.SetPdmMatrixValues", __FILE__, __LINE__);
    }
    Matrices.Append(Matrix);
  }
  pTrafoMatrices->Append(Matrices);
  const HRESULT hr = spIPdmRelNode->SetCachedTrafoMatrices(Matrices);
  KDN_CHECK_HR(hr, "spIPdmRelNode->SetCachedTrafoMatrices");
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetCatiaMatrixFromPdm(const KDNIPdmNode_var& spIPdmNode, double oMatrix[12],
                                           unsigned char* pbNeverSaved) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaMatrixFromPdm");
  KDN_CHECK_VAR(spIPdmNode);
  KDN_CHECK_ASSERT(oMatrix != NULL);
  if (pbNeverSaved) *pbNeverSaved = TRUE;
  const CATUnicodeString* pNames = PlacementNames();
  // Whether element 11 is defined (an empty entry is not).
  unsigned char bDefined = FALSE;
  HRESULT hr = KdnInfoAttributeIsDefined(spIPdmNode, pNames[0], &bDefined, FALSE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::KdnInfoAttributeIsDefined");
  if (!bDefined) {
    PlacementSetIdentity(oMatrix);
  } else {
    for (int c = 0; c < 12; c++) {
      const int e = kPlacementElementOfCoefficient[c];
      CATUnicodeString usText;
      hr = spIPdmNode->GetKdnInfoAttr(pNames[e], &usText, TRUE, NULL, TRUE);
      KDN_CHECK_HR(hr, "spIPdmNode->GetKdnInfoAttr");
      if (PlacementReadNumber(usText, &oMatrix[c]) != 1) {
        KDN_TRACE("matrix element ", kPlacementElements[e], " '", usText, "' is no number");
        KDN_RETURN_FAIL;
      }
      if (pbNeverSaved && *pbNeverSaved && !PlacementIsIdentityText(usText, c)) *pbNeverSaved = FALSE;
    }
  }
  PlacementApplyUnit(spIPdmNode, oMatrix, "single quantity");
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetCatiaMatrixFromPdm(const KDNIPdmNode_var& spIPdmNode, const CATUnicodeString& usInstanceName,
                                           const CATUnicodeString& usAltInstanceName,
                                           const unsigned char& bTryAlternative, double oMatrix[12],
                                           int* piMatrixIndex, unsigned char* pbNeverSaved) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaMatrixFromPdm");
  KDN_CHECK_ASSERT(oMatrix != NULL);
  if (pbNeverSaved) *pbNeverSaved = FALSE;
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  unsigned char bIsMultiQuantity = FALSE;
  HRESULT hr = IsMultiQuantityRelation(spIPdmRelNode, &bIsMultiQuantity, NULL, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "KDNInfoUtil::IsMultiQuantityRelation");
  if (!bIsMultiQuantity) {
    hr = GetCatiaMatrixFromPdm(spIPdmNode, oMatrix, pbNeverSaved);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaMatrixFromPdm");
    if (piMatrixIndex) *piMatrixIndex = -1;
    KDN_RETURN_OK;
  }
  const PlacementMemo* pMemo = NULL;
  hr = PlacementMemoFor(spIPdmRelNode, &pMemo);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetTrafoMatrixInformation");
  auto found = pMemo->FirstPositions.find(usInstanceName.GetUnits());
  if (found == pMemo->FirstPositions.end() && bTryAlternative)
    found = pMemo->FirstPositions.find(usAltInstanceName.GetUnits());
  if (found == pMemo->FirstPositions.end()) {
    PlacementSetIdentity(oMatrix);
    if (piMatrixIndex) *piMatrixIndex = -1;
    if (pbNeverSaved) *pbNeverSaved = TRUE;
    KDN_RETURN_OK;
  }
  const int iPosition = found->second;
  // Names, indices and matrices come from different entries: a position
  // beyond the matrices is never read.
  KDN_CHECK_ASSERT(iPosition <= pMemo->Matrices.Size() && iPosition <= pMemo->Indices.Size());
  const KDNTrafoMatrix& Matrix = pMemo->Matrices[iPosition];
  hr = Matrix.GetCatiaMatrixValues(oMatrix);
  KDN_CHECK_HR(hr, "KDNTrafoMatrix::GetCatiaMatrixValues");
  PlacementApplyUnit(spIPdmNode, oMatrix, "multi quantity");
  if (piMatrixIndex) *piMatrixIndex = pMemo->Indices[iPosition];
  if (pbNeverSaved) *pbNeverSaved = Matrix.GetMatrixNeverSaved();
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetCatiaMatrixFromPdm(const CATUnicodeString& usMatrix, double oMatrix[12]) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaMatrixFromPdm");
  KDN_CHECK_ASSERT(oMatrix != NULL);
  CATListValCATUnicodeString Items;
  HRESULT hr = KDNStringUtil::ConvertStringToList(usMatrix, " ", &Items);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertStringToList");
  // The text is the sixteen elements of the 4 x 4 matrix, row by row; the
  // fourth column (items 4, 8, 12, 16) and anything after item 16 are not
  // read. Without the fifteen items that are read the text is no placement:
  // the caller's coefficients would be left partly unread.
  if (Items.Size() < 15) {
    KDN_TRACE_LINE("KDNInfoUtil::GetCatiaMatrixFromPdm4 -> ", Items.Size(), "/16:'", usMatrix, "' !");
    KDN_RETURN_FAIL;
  }
  for (int i = 1; i <= 15; i++) {
    if (i % 4 == 0) continue;
    double dValue = 0.0;
    if (KDNStringUtil::ReadFiniteNumber(Items[i], &dValue) != 1) {
      KDN_TRACE_LINE("KDNInfoUtil::GetCatiaMatrixFromPdm4 -> ", i, "/", Items.Size(), ":'", Items[i], "' !");
      KDN_RETURN_FAIL;
    }
    oMatrix[(i - 1) / 4 * 3 + (i - 1) % 4] = dValue;
  }
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::GetCatiaMatrixFromPdm(const KDNIPdmNode_var& spIPdmNode, CATListValKDNTrafoMatrix* pTrafoMatrices,
                                           CATListValCATUnicodeString* pInstanceNames,
                                           unsigned char* pbIsMultiQuantity) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::GetCatiaMatrixFromPdm");
  KDN_CHECK_ASSERT(pTrafoMatrices != NULL);
  KDN_CHECK_ASSERT(pInstanceNames != NULL);
  KDN_CHECK_ASSERT(pbIsMultiQuantity != NULL);
  const KDNIPdmRelNode_var spIPdmRelNode = spIPdmNode;
  KDN_CHECK_VAR(spIPdmRelNode);
  const HRESULT hr = GetServices().ReadCatiaMatrices(spIPdmRelNode, pTrafoMatrices, pInstanceNames, pbIsMultiQuantity);
  KDN_CHECK_HR(hr, "ReadCatiaMatrices");
  KDN_RETURN_OK;
}

HRESULT KDNInfoUtil::CompareMatrixInfo(const double iMatrix1[12], const double iMatrix2[12], unsigned char* pbEqual) {
  KDN_DEBUG_SCOPE("KDNInfoUtil::CompareMatrixInfo");
  KDN_CHECK_ASSERT(pbEqual != NULL);
  KDN_CHECK_ASSERT(iMatrix1 != NULL && iMatrix2 != NULL);
  *pbEqual = TRUE;
  for (int k = 0; k < 12; k++) {
    // Written as "within the band" so that a NaN on either side is unequal.
    if (!(iMatrix1[k] <= iMatrix2[k] + 1e-7 && iMatrix1[k] >= iMatrix2[k] - 1e-7)) {
      *pbEqual = FALSE;
      break;
    }
  }
  KDN_RETURN_OK;
}

void KDNInfoUtil::SetServices(const Services* pServices) {
  s_pInfoUtilPlacementsServices = pServices ? pServices : &kInfoUtilPlacementsDefaults;
}

const KDNInfoUtil::Services& KDNInfoUtil::GetServices() { return *s_pInfoUtilPlacementsServices; }
