// One line of the duplicate-structure dialog: a product or a drawing with
// its check mark and new part number, and the paths the rename tool uses.

#include "KDNDuplicateStructureCheckBoxSetting.h"

#include "CATDocument.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNStringUtil.h"

namespace {
// The mark the OK checks put before a number that exists in PDM.
const char* const DupLineExistsMark = "*** ";

// Searching backwards from position 0 can match only at the very start, so "*** P1" matches and "
// *** P1" does not.
bool DupLineStartsWith(const CATUnicodeString& usText, const char* pcPrefix) {
  const std::string Text = usText.ConvertToStdString();
  return Text.rfind(pcPrefix, 0) == 0;
}
}  // namespace

KDNDuplicateStructureCheckBoxSetting::KDNDuplicateStructureCheckBoxSetting(
    const KDNIPsnNode_var& spIPsnNode, const KDNIPdmNode_var& spIPdmNodeOnFile, const CATUnicodeString& usOldPN,
    int iIndentation, const CATUnicodeString& usDrawingFullPath, const KDNIPdmNode_var& spIPdmNodeOnDrawing, int iIndex)
    : m_spIPsnNode(spIPsnNode),
      m_spIPdmNodeOnFile(spIPdmNodeOnFile),
      m_usOldPN(usOldPN),
      m_iIndentation(iIndentation),
      m_usDrawingFullPath(usDrawingFullPath),
      m_spIPdmNodeOnDrawing(spIPdmNodeOnDrawing),
      m_iIndex(iIndex) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::KDNDuplicateStructureCheckBoxSetting");
  // A line needs a product node or a drawing path; with neither there is nothing to duplicate.
  KDN_CHECK_ASSERT_THROW(m_spIPsnNode != NULL_var || m_usDrawingFullPath.GetLengthInChar());
  // The BOM rules below apply to products only, and only while the BOM part structure is in use.
  if (!m_spIPsnNode || !KDNPdmSessionUtil::UseBomPartStructure()) return;
  KDNBomType BomType = KDN_BOM_TYPE_NONBOM;
  const HRESULT hrBom = m_spIPsnNode->GetPdmBomInfo(&BomType, TRUE, static_cast<KDNContextProcess>(0));
  if (FAILED(hrBom)) {
    // A failed query counts as "not a BOM part": the error is dropped and the type set again, in
    // case the call had changed it.
    KDNErrorUtil::ForgetError(hrBom);
    BomType = KDN_BOM_TYPE_NONBOM;
  }
  if (BomType != KDN_BOM_TYPE_BOM) return;
  // Set before the father is looked up, so a BOM part without a father keeps the mark.
  m_bIsBomPart = 1;
  CATIProduct_var spIProductOnFather;
  const HRESULT hr = m_spIPsnNode->GetFatherProduct(&spIProductOnFather, TRUE, FALSE);
  // No father, or a failed look-up, ends the check without an error, so a BOM part at the top of
  // the tree is accepted.
  if (FAILED(hr) || !spIProductOnFather) {
    if (FAILED(hr)) KDNErrorUtil::ForgetError(hr);
    return;
  }
  KDNIPsnNode_var spPsnNodeOnFather(spIProductOnFather);
  KDN_CHECK_VAR_THROW(spPsnNodeOnFather);
  KDNBomType FatherBomType = KDN_BOM_TYPE_NONBOM;
  const HRESULT hrFather = spPsnNodeOnFather->GetPdmBomInfo(&FatherBomType, TRUE, static_cast<KDNContextProcess>(0));
  if (FAILED(hrFather)) {
    KDNErrorUtil::ForgetError(hrFather);
    // Here the fallback is the strict one: a father whose type cannot be read counts as non-BOM
    // and leads to the throw below.
    FatherBomType = KDN_BOM_TYPE_NONBOM;
  }
  // A BOM part may not hang under a non-BOM father. The throw leaves the constructor, so no line
  // object comes into being for it.
  if (FatherBomType == KDN_BOM_TYPE_NONBOM) CATThrow(KDNMessageUtil::DuplicatStructureBomInNonBom());
}

KDNDuplicateStructureCheckBoxSetting::KDNDuplicateStructureCheckBoxSetting(
    const KDNDuplicateStructureCheckBoxSetting& iOther) = default;
KDNDuplicateStructureCheckBoxSetting& KDNDuplicateStructureCheckBoxSetting::operator=(
    const KDNDuplicateStructureCheckBoxSetting& iOther) = default;
KDNDuplicateStructureCheckBoxSetting::~KDNDuplicateStructureCheckBoxSetting() = default;

HRESULT KDNDuplicateStructureCheckBoxSetting::SetChecked(unsigned char bChecked) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::SetChecked");
  // Any nonzero value is stored as 1, so IsChecked hands out 0 or 1 after this call.
  m_bChecked = bChecked ? 1 : 0;
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateStructureCheckBoxSetting::IsChecked(unsigned char* pbChecked) const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::IsChecked");
  KDN_CHECK_ASSERT(pbChecked != NULL);
  *pbChecked = m_bChecked;
  KDN_RETURN_OK;
}

CATUnicodeString KDNDuplicateStructureCheckBoxSetting::GetString() const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::GetString");
  // The text given at construction; GetOldPartNumber asks the product instead, so the two can
  // differ once the product is renumbered.
  return m_usOldPN;
}

KDNIPsnNode_var KDNDuplicateStructureCheckBoxSetting::GetPsnNode() const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::GetPsnNode");
  return m_spIPsnNode;
}

unsigned char KDNDuplicateStructureCheckBoxSetting::IsDrawing() const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::IsDrawing");
  // The path alone decides. A line that has both a path and a product node counts as a drawing.
  return m_usDrawingFullPath.GetLengthInChar() > 0 ? 1 : 0;
}

CATUnicodeString KDNDuplicateStructureCheckBoxSetting::GetDrawingFullPath() const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::GetDrawingFullPath");
  return m_usDrawingFullPath;
}

KDNIPdmNode_var KDNDuplicateStructureCheckBoxSetting::GetPdmNodeOnDrawing() const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::GetPdmNodeOnDrawing");
  return m_spIPdmNodeOnDrawing;
}

HRESULT KDNDuplicateStructureCheckBoxSetting::GetNewPartNumber(CATUnicodeString* pusNewPartNumber) const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::GetNewPartNumber");
  KDN_CHECK_ASSERT(pusNewPartNumber != NULL);
  // A marked number is returned as it stands, trailing blanks included, so callers can still
  // recognise the mark.
  if (DupLineStartsWith(m_usNewPartNumber, DupLineExistsMark)) {
    *pusNewPartNumber = m_usNewPartNumber;
    KDN_RETURN_OK;
  }
  const std::string Text = m_usNewPartNumber.ConvertToStdString();
  const size_t First = Text.find_first_not_of(' ');
  // An empty text or one of blanks only gives an empty number and still succeeds; the caller has
  // to test for that.
  if (First == std::string::npos) {
    *pusNewPartNumber = CATUnicodeString();
    KDN_RETURN_OK;
  }
  const size_t Last = Text.find_last_not_of(' ');
  *pusNewPartNumber = CATUnicodeString(Text.substr(First, Last - First + 1).c_str());
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateStructureCheckBoxSetting::SetNewPartNumber(const CATUnicodeString& usNewPartNumber) {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::SetNewPartNumber");
  // Stored untrimmed; GetNewPartNumber does the trimming on each read.
  m_usNewPartNumber = usNewPartNumber;
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateStructureCheckBoxSetting::GetOldPartNumber(CATUnicodeString* pusOldPartNumber) const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::GetOldPartNumber");
  KDN_CHECK_ASSERT(pusOldPartNumber != NULL);
  // A line made from a drawing alone has no product node, so it cannot deliver an old number and
  // stops at this check.
  KDN_CHECK_VAR(m_spIPsnNode);
  CATIProduct_var spProduct(m_spIPsnNode);
  KDN_CHECK_VAR(spProduct);
  *pusOldPartNumber = spProduct->GetPartNumber();
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateStructureCheckBoxSetting::GetOldFullPath(CATUnicodeString* pusOldFullPath) const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::GetOldFullPath");
  KDN_CHECK_ASSERT(pusOldFullPath != NULL);
  // Tested first because a drawing line may have no product node, which the checks below require.
  if (IsDrawing()) {
    *pusOldFullPath = m_usDrawingFullPath;
    KDN_RETURN_OK;
  }
  KDN_CHECK_VAR(m_spIPsnNode);
  CATIProduct_var spProduct(m_spIPsnNode);
  KDN_CHECK_VAR(spProduct);
  // The document that holds the reference: an instance whose reference is
  // not loaded has none, and the look-up's failure is the answer.
  const CATIProduct_var spReference = spProduct->GetReferenceProduct();
  CATDocument* pDocument = nullptr;
  const HRESULT hr = KDNPsnTreeUtil::GetDocumentPtrFromPsnNode(spReference, &pDocument, FALSE, TRUE);
  // Passed on directly, so the caller receives the code of the look-up itself.
  if (FAILED(hr)) return hr;
  KDN_CHECK_ASSERT(pDocument != NULL);
  *pusOldFullPath = pDocument->StorageName();
  KDN_RETURN_OK;
}

HRESULT KDNDuplicateStructureCheckBoxSetting::GetNewFullPath(CATUnicodeString* pusNewFullPath) const {
  KDN_DEBUG_SCOPE("KDNDuplicateStructureCheckBoxSetting::GetNewFullPath");
  KDN_CHECK_ASSERT(pusNewFullPath != NULL);
  CATUnicodeString usOldPath;
  // The old path supplies only the extension; its folder is not used, as the new file goes into
  // the folder from GetExMapPath. A line without an old path therefore gets no new one.
  KDN_CHECK_HR(GetOldFullPath(&usOldPath), "GetOldFullPath");
  CATUnicodeString usExMap;
  KDN_CHECK_HR(KDNSchemaUtil::GetExMapPath(&usExMap), "KDNSchemaUtil::GetExMapPath");
  CATUnicodeString usFileName;
  KDN_CHECK_HR(KDNFileUtil::GetFileNameFromPathString(usOldPath, &usFileName), "KDNFileUtil::GetFileNameFromPathString");
  CATUnicodeString usExtension;
  KDN_CHECK_HR(KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension),
               "KDNFileUtil::GetFileExtensionFromFileName");
  CATUnicodeString usName;
  KDN_CHECK_HR(GetNewPartNumber(&usName), "GetNewPartNumber");
  // Done before the extension is added, so only the part number is altered. Number "P2" and
  // extension "CATPart" give the file name "P2.CATPart".
  usName = KDNStringUtil::ReplaceInvalidCharacters(usName);
  usName.Append(".");
  usName.Append(usExtension);
  KDN_CHECK_HR(KDNFileUtil::MakePath(usExMap, usName, pusNewFullPath), "KDNFileUtil::MakePath");
  KDN_RETURN_OK;
}
