// Services on the CATIA product structure: tables of processed references,
// the instances of a part number, 2D CATProduct instance checks and the data
// of the update process check.

#include <string>
#include <unordered_map>
#include <vector>

#include "CATDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrCATDocument.h"
#include "KDNBomType.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNHashTableCatBaseUnknownListValue.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableStringValue.h"
#include "KDNHashTableUtil.h"
#include "KDNHtUtil.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPsnNode.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

// Looks the part number up as the key of the table. The product itself is not compared, so two
// references with the same part number count as the same entry. usPartNumber works both ways: if
// it is empty it is filled from the product, and if it is set it is used as given. A key that is
// not found gives success with *pbExists FALSE.
HRESULT KDNPsnTreeUtil::CheckIfExistsInObjHashtable(const CATIProduct_var& spIProductOnReference,
                                                    const CATHashTabKDNHashTableCatBaseUnknownValue& ObjHashtable,
                                                    unsigned char* pbExists, CATUnicodeString& usPartNumber) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CheckIfExistsInObjHashtable");
  KDN_CHECK_VAR(spIProductOnReference);
  KDN_CHECK_ASSERT(pbExists != NULL);
  *pbExists = FALSE;
  // Only this branch asks the product, so it is also the only place where the product has to be a
  // reference.
  if (usPartNumber.GetLengthInChar() == 0) {
    KDN_CHECK_ASSERT(spIProductOnReference->IsReference() == S_OK);
    usPartNumber = spIProductOnReference->GetPartNumber();
    KDN_CHECK_ASSERT(usPartNumber.GetLengthInChar() > 0);
  }
  KDNHashTableValue* pFound = NULL;
  const HRESULT hr = KDNHashTableUtil::Find(usPartNumber, &ObjHashtable, &pFound, FALSE);
  // A failed lookup counts as "not in the table", so its error is dropped here instead of being
  // returned.
  KDNErrorUtil::ForgetError(hr);
  if (SUCCEEDED(hr) && pFound) *pbExists = TRUE;
  KDN_RETURN_OK;
}

// Makes the table behave as a set keyed by part number. The first reference added for a part
// number stays; a later one with the same number changes nothing and still returns success, so the
// caller cannot tell from the result whether an entry was added.
HRESULT KDNPsnTreeUtil::SetAdd(const CATIProduct_var& spIProductOnReference,
                               CATHashTabKDNHashTableCatBaseUnknownValue* pObjHashtable) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::SetAdd");
  KDN_CHECK_VAR(spIProductOnReference);
  KDN_CHECK_ASSERT(pObjHashtable != NULL);
  KDN_CHECK_ASSERT(spIProductOnReference->IsReference() == S_OK);
  CATUnicodeString usPartNumber = spIProductOnReference->GetPartNumber();
  KDN_CHECK_ASSERT(usPartNumber.GetLengthInChar() > 0);
  unsigned char bExists = FALSE;
  // usPartNumber is already filled, so the lookup uses exactly the key under which the new entry
  // is inserted below.
  HRESULT hr = CheckIfExistsInObjHashtable(spIProductOnReference, *pObjHashtable, &bExists, usPartNumber);
  KDN_CHECK_HR(hr, "KDNPsnTreeUtil::CheckIfExistsInObjHashtable");
  if (bExists) KDN_RETURN_OK;
  KDNHashTableCatBaseUnknownValue* pValue =
      new KDNHashTableCatBaseUnknownValue(usPartNumber, CATBaseUnknown_var(spIProductOnReference));
  hr = KDNHashTableUtil::Insert(pValue, pObjHashtable, TRUE, TRUE);
  // Until the insert has succeeded the entry belongs to this method. It must be deleted before the
  // check on the next line, which leaves the method on a failure.
  if (FAILED(hr)) delete pValue;
  KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  KDN_RETURN_OK;
}

// Appends the matching products below the root to the caller's list. The list is not cleared
// first, so entries from earlier calls stay in it. Finding no children or no match is a success
// that adds nothing.
HRESULT KDNPsnTreeUtil::FindInstancesOfProduct(const CATUnicodeString& usPartNumber,
                                               const CATIProduct_var& spProductOnRoot,
                                               CATListValCATBaseUnknown_var* pListOfProducts) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::FindInstancesOfProduct");
  KDN_CHECK_VAR(spProductOnRoot);
  KDN_CHECK_ASSERT(usPartNumber.GetLengthInChar() > 0);
  KDN_CHECK_ASSERT(pListOfProducts != NULL);
  CATListValCATBaseUnknown_var* pAll = spProductOnRoot->GetAllChildren("CATIProduct");
  if (!pAll) KDN_RETURN_OK;
  // The list counts from 1 and is walked backwards, so matches come out in reverse order: hits at
  // positions 2 and 5 are appended as 5, then 2.
  for (int i = pAll->Size(); i >= 1; i--) {
    // An element that does not give a CATIProduct yields a null handle, which is tested before its
    // part number is read.
    const CATIProduct_var spProduct((*pAll)[i]);
    if (!!spProduct && spProduct->GetPartNumber() == usPartNumber) pListOfProducts->Append((*pAll)[i]);
  }
  // The list from GetAllChildren is freed here. The handles appended to the caller's list hold
  // their own references and stay usable.
  delete pAll;
  KDN_RETURN_OK;
}

// Answers FALSE with success when the session does not use 2D CATProducts, when no father can be
// had, and when the father is not a 2D CATProduct. A failing query on a father that was found is
// returned as an error, so callers must test the result before they rely on the flag.
HRESULT KDNPsnTreeUtil::FatherIs2DCatProduct(const CATIProduct_var& spIProduct, unsigned char* pbFatherIs2DCatProduct) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::FatherIs2DCatProduct");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbFatherIs2DCatProduct != NULL);
  *pbFatherIs2DCatProduct = FALSE;
  if (!KDNPdmSessionUtil::Use2DCatProduct()) KDN_RETURN_OK;
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATIProduct_var spFather;
  HRESULT hr = spIPsnNode->GetFatherProduct(&spFather, TRUE, FALSE);
  // Having no father is a normal case, as for the root of a tree, so it ends with the preset FALSE
  // and not with an error.
  if (FAILED(hr) || !spFather) {
    KDNErrorUtil::ForgetError(hr);
    KDN_RETURN_OK;
  }
  unsigned char bIs2D = FALSE;
  hr = g_KDNLoadManager.GetIs2DCatProduct(spFather, &bIs2D);
  KDN_CHECK_HR(hr, "g_KDNLoadManager.GetIs2DCatProduct");
  *pbFatherIs2DCatProduct = bIs2D ? TRUE : FALSE;
  KDN_RETURN_OK;
}

// Fills the table with BOM instances that have the same instance name as a child of the 2D
// CATProduct, as one list per name. It first collects the names of children without a PDM
// relation, then searches the root products of the session's documents for them, and at the end
// warns about names with several hits and names with none. The warnings do not change the return
// value.
HRESULT KDNPsnTreeUtil::CheckFor2DCatProductChildInstanceNamesAndPrompt(
    const CATIProduct_var& spIProductOn2DCatProd, CATHashTabKDNHashTableCatBaseUnknownListValue* pBomInstancesFor2DCatPrdHt) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::CheckFor2DCatProductChildInstanceNamesAndPrompt");
  KDN_CHECK_VAR(spIProductOn2DCatProd);
  KDN_CHECK_ASSERT(pBomInstancesFor2DCatPrdHt != NULL);
  // Hits left from an earlier call would be counted again below and reported as duplicate names,
  // so the table starts empty.
  HRESULT hr = KDNHashTableUtil::RemoveAll(pBomInstancesFor2DCatPrdHt, TRUE);
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  const KDNIPsnNode_var spIPsnNodeOn2DCatProd(spIProductOn2DCatProd);
  KDN_CHECK_VAR(spIPsnNodeOn2DCatProd);
  CATListValCATBaseUnknown_var Children;
  hr = spIPsnNodeOn2DCatProd->GetDirectChildren(&Children, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE,
                                                KDN_CONTEXT_PROCESS_DEFAULT);
  KDN_CHECK_HR(hr, "spIPsnNodeOn2DCatProd->GetDirectChildren");
  CATListValCATUnicodeString NamesToMatch;
  for (int i = 1; i <= Children.Size(); i++) {
    const CATIProduct_var spChild(Children[i]);
    KDN_CHECK_VAR(spChild);
    CATUnicodeString usInstanceName;
    hr = GetInstanceAttributes(spChild, NULL, &usInstanceName, NULL, NULL);
    // A child whose name cannot be read is left out altogether: it is neither matched nor listed
    // among the unmatched names.
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("no instance name for '", KDNTraceUtil::GetNodeString(spChild), "'");
      continue;
    }
    KDNIPdmRelNode_var spRelation;
    hr = GetPdmRelationForInstance(spChild, &spRelation);
    KDNErrorUtil::ForgetError(hr);
    // A child that already has a PDM relation needs no BOM counterpart. If the relation cannot be
    // read, the child is treated as having none and its name is kept.
    if (SUCCEEDED(hr) && !!spRelation) {
      KDN_TRACE("Already existing instance (", usInstanceName, ")");
      continue;
    }
    NamesToMatch.Append(usInstanceName);
  }
  CATListPtrCATDocument Documents;
  hr = KDNDocUtil::GetPsnDocumentsInSession(&Documents, FALSE, FALSE, FALSE);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetPsnDocumentsInSession");
  for (int d = 1; d <= Documents.Size(); d++) {
    CATDocument* pDocument = Documents[d];
    CATIProduct_var spRoot;
    // A null document is given a failure code so that it takes the same skip path as a document
    // without a root product.
    const HRESULT hrRoot = pDocument ? KDNDocUtil::GetDocumentRootProduct(*pDocument, &spRoot) : E_FAIL;
    if (FAILED(hrRoot) || !spRoot) {
      KDNErrorUtil::ForgetError(hrRoot);
      KDN_TRACE("a session document without root product is skipped");
      continue;
    }
    const KDNILinkToKdn_var spLink(spRoot);
    KDN_CHECK_VAR(spLink);
    CATBoolean bExists = FALSE;
    KDNIPdmNode_var spProdStrucNode;
    hr = spLink->ProdStrucPdmNodeExists(&bExists, &spProdStrucNode, NULL);
    KDN_CHECK_HR(hr, "spLink->ProdStrucPdmNodeExists");
    // Only roots with a product structure node in PDM are searched. A root without one is skipped,
    // while a failure of the query itself ends the method.
    if (!bExists) {
      KDN_TRACE("'", KDNTraceUtil::GetNodeString(spRoot), "' is no BOM part");
      continue;
    }
    const KDNIPsnNode_var spIPsnNodeOnRoot(spRoot);
    KDN_CHECK_VAR(spIPsnNodeOnRoot);
    // The root's children by instance name, emptied on every way out.
    struct RootChildrenTable {
      // A new table is built for each document, so the children of one root are never mixed with
      // those of another.
      CATHashTabKDNHashTableCatBaseUnknownValue m_Table;
      RootChildrenTable()
          : m_Table(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                    KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_MEDIUM)) {}
      ~RootChildrenTable() { KDNHashTableUtil::RemoveAll(&m_Table, TRUE); }
    } RootChildren;
    hr = spIPsnNodeOnRoot->GetDirectChildren(&RootChildren.m_Table, TRUE, TRUE, KDN_BOM_TYPE_ALL, FALSE, FALSE, TRUE);
    KDN_CHECK_HR(hr, "spIPsnNodeOnRoot->GetDirectChildren");
    for (int n = 1; n <= NamesToMatch.Size(); n++) {
      KDN_CHECK_ASSERT(NamesToMatch[n].GetLengthInChar() > 0);
      KDNHashTableValue* pFound = NULL;
      // The lookup gives one entry per name, so each root adds at most one instance for a listed
      // name. If "Bolt.1" exists under two BOM roots, its list gets two entries, which is what the
      // warning further down looks for.
      hr = KDNHashTableUtil::Find(NamesToMatch[n], &RootChildren.m_Table, &pFound, FALSE);
      if (FAILED(hr) || !pFound) {
        KDNErrorUtil::ForgetError(hr);
        continue;
      }
      const CATIProduct_var spBomInstance(static_cast<KDNHashTableCatBaseUnknownValue*>(pFound)->GetValue());
      KDN_CHECK_VAR(spBomInstance);
      hr = KDNHtUtil::AddValue(NamesToMatch[n], CATBaseUnknown_var(spBomInstance), pBomInstancesFor2DCatPrdHt);
      KDN_CHECK_HR(hr, "KDNHtUtil::AddValue");
    }
  }
  CATListValCATUnicodeString Unmatched;
  for (int n = 1; n <= NamesToMatch.Size(); n++) {
    CATListValCATBaseUnknown_var Found;
    KDNHashTableValue* pEntry = NULL;
    // This lookup separates a name without any hit, which is only noted as unmatched, from a
    // failure to read an existing list, which ends the method.
    if (FAILED(KDNHashTableUtil::Find(NamesToMatch[n], pBomInstancesFor2DCatPrdHt, &pEntry, FALSE)) || !pEntry) {
      KDNErrorUtil::ForgetError(E_FAIL);
      Unmatched.Append(NamesToMatch[n]);
      continue;
    }
    hr = KDNHtUtil::GetValues(*pBomInstancesFor2DCatPrdHt, NamesToMatch[n], &Found);
    KDN_CHECK_HR(hr, "KDNHtUtil::GetValues");
    // One warning is given per name, and it shows the first two instances even when three or more
    // were found.
    if (Found.Size() >= 2) {
      hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
          KDNMessageUtil::TwoPartsHaveSameInstanceNames(CATIProduct_var(Found[1]), CATIProduct_var(Found[2]),
                                                        KDN_MESSAGE_TYPE_WARNING),
          TRUE);
      // A message that cannot be added is only traced, since the table is the result the caller
      // needs.
      KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      KDNErrorUtil::ForgetError(hr);
    }
  }
  // All unmatched names go into a single warning instead of one message for each.
  if (Unmatched.Size() > 0) {
    KDN_TRACE("the following 2D CATProduct instances ", "don't have a corresponding BOM instance name:");
    KDNTraceUtil::PrintStringList(Unmatched);
    hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(
        KDNMessageUtil::Inst2DCatPrdNoCorrespondingBomInstNames(Unmatched, KDN_MESSAGE_TYPE_WARNING), TRUE);
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}

// Writes four text entries about the node's file into the table and, if bWithPdmNodeData is set,
// lets KDNPdmGraphUtil add the data of the matching PDM node to the same table. Entries already in
// the table are not cleared first.
HRESULT KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck(const CATIProduct_var& spIProduct,
                                                           CATHashTabKDNHashTableStringValue* pDataForCheckHt,
                                                           unsigned char bWithPdmNodeData) {
  KDN_DEBUG_SCOPE("KDNPsnTreeUtil::ExportDataForPdmUpdateProcessCheck");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pDataForCheckHt != NULL);
  const KDNIPsnNode_var spIPsnNode(spIProduct);
  KDN_CHECK_VAR(spIPsnNode);
  CATUnicodeString usNodeType, usNodeFileName;
  HRESULT hr = spIPsnNode->GetPsnNodeType(&usNodeType, &usNodeFileName, NULL, NULL);
  // An unreadable node type is not fatal. Both strings are emptied, so the node takes the else
  // branch below and is exported with an empty file name and file type.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spIPsnNode->GetPsnNodeType");
    KDNErrorUtil::ForgetError(hr);
    usNodeType = CATUnicodeString();
    usNodeFileName = CATUnicodeString();
  }
  CATUnicodeString usPartNumber, usFileName, usFileType;
  CATBoolean bDirty = FALSE;
  // For parts and products the values come from the reference, so an instance exports the same
  // data as its reference. Other node types describe themselves.
  if (usNodeType == usCATPART || usNodeType == usCATPRODUCT) {
    CATIProduct_var spReference;
    hr = GetReferencePsnNode(spIProduct, &spReference, FALSE, FALSE, FALSE);
    // Success without a reference is turned into a failure, because the handle is used right after
    // the check.
    if (SUCCEEDED(hr) && !spReference) hr = E_FAIL;
    KDN_CHECK_HR(hr, "KDNPsnTreeUtil::GetReferencePsnNode");
    usPartNumber = spReference->GetPartNumber();
    hr = KDNFileUtil::GetFileName(spReference, &usFileName, &usFileType);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
    const KDNIPsnNode_var spIPsnNodeOnReference(spReference);
    KDN_CHECK_VAR(spIPsnNodeOnReference);
    hr = spIPsnNodeOnReference->DocumentIsDirty(&bDirty);
    KDN_CHECK_HR(hr, "spIPsnNodeOnReference->DocumentIsDirty");
  } else {
    usPartNumber = spIProduct->GetPartNumber();
    usFileName = usNodeFileName;
    usFileType = usNodeType;
    hr = spIPsnNode->DocumentIsDirty(&bDirty);
    KDN_CHECK_HR(hr, "spIPsnNode->DocumentIsDirty");
  }
  // Keys and values are paired by index, so a new entry needs the same place in both arrays, and
  // the sizes and the loop bound have to grow with it. The modified flag is exported as the text
  // "true" or "false".
  const CATUnicodeString Keys[4] = {"CatiaPartNumber", "CatiaFileName", "CatiaFileType", "CatiaFileIsModified"};
  const CATUnicodeString Values[4] = {usPartNumber, usFileName, usFileType, bDirty ? "true" : "false"};
  for (int i = 0; i < 4; i++) {
    hr = KDNHtUtil::SetValue(Keys[i], Values[i], pDataForCheckHt, TRUE);
    KDN_CHECK_HR(hr, "KDNHtUtil::SetValue");
  }
  if (!bWithPdmNodeData) KDN_RETURN_OK;
  const KDNILinkToKdn_var spILinkToKdn(spIProduct);
  KDN_CHECK_VAR(spILinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNode;
  hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNode, FALSE);
  // A failed query is handled like a missing PDM node: the method still succeeds, with just the
  // four entries above.
  if (FAILED(hr)) {
    KDN_CHECK_HR_TRACE(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
    KDNErrorUtil::ForgetError(hr);
    bExists = FALSE;
  }
  if (!bExists || !spIPdmNode) {
    KDN_TRACE("no corresponding PDM node");
    KDN_RETURN_OK;
  }
  hr = KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck(spIPdmNode, pDataForCheckHt);
  KDN_CHECK_HR(hr, "KDNPdmGraphUtil::ExportDataForPdmUpdateProcessCheck");
  KDN_RETURN_OK;
}
