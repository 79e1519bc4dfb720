// The design tables of CATIA documents: collection, classification against
// the PDM, changed sheet files and trace printers.

#include "KDNDesignTableUtil.h"

#include <string>

#include "CATICkeSheet.h"
#include "CATIDescendants.h"
#include "CATIDesignTable.h"
#include "CATIDftDocumentServices.h"
#include "CATIDrawing.h"
#include "CATIParmPublisher.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValCATISpecObject_var.h"
#include "CATListValKDNDesignTable.h"
#include "CATDocument.h"
#include "KDNDebugUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPsnNode.h"
#include "KDNDocUtil.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNNodesToRetrieve.h"
#include "KDNPdmSessionUtil.h"
#include "KDNPsnTreeUtil.h"
#include "KDNTraceUtil.h"

namespace {

// The number after the last "_" of the message key of hr's last error (0
// without an error or a number).
int KDNDtuMessageIdOf(HRESULT hr) {
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return 0;
  // The key is copied into a string before the error object is released, because its text belongs
  // to that object. A null key becomes "".
  const std::string key = pError->GetMsgId() ? pError->GetMsgId() : "";
  pError->Release();
  const size_t underscore = key.find_last_of('_');
  if (underscore == std::string::npos) return 0;
  // For a key such as "Msg_Table_1124" the last underscore counts and the result is 1124. Text
  // after it that does not start with a number gives 0, which matches none of the ids tested in
  // this file.
  return std::atoi(key.c_str() + underscore + 1);
}

// Whether the failed result carries an error object (not a plain failure).
bool KDNDtuHasError(HRESULT hr) {
  // A success is answered without asking for the last error.
  if (SUCCEEDED(hr)) return false;
  CATError* pError = CATError::CATGetLastError(hr);
  if (!pError) return false;
  // Only the presence of the error matters, so the reference obtained is given back at once.
  pError->Release();
  return true;
}

CATUnicodeString KDNDtuErrorText(const CATError::ThrowSmartPtr& Error) {
  // The smart pointer may be empty, in which case the trace gets an empty text.
  return Error.Get() ? Error.Get()->GetNLSMessage() : CATUnicodeString();
}

// Appends each design table's PDM file-object info (list emptied first).
HRESULT KDNDtuFillNames(const CATListValKDNDesignTable& DesignTables, CATListValCATUnicodeString* pNames) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetDesignTables");
  // A null list means that the caller does not want the names.
  if (!pNames) KDN_RETURN_OK;
  pNames->RemoveAll();
  for (int i = 1; i <= DesignTables.Size(); ++i) {
    CATUnicodeString usInfo;
    // The name at position i belongs to the design table at position i. The classification relies
    // on that when it removes entries from both lists by one position. A failure ends the loop and
    // leaves the names found so far.
    HRESULT hr = DesignTables[i].GetPdmFileObjInfo(&usInfo);
    KDN_CHECK_HR(hr, "KDNDesignTable::GetPdmFileObjInfo");
    pNames->Append(usInfo);
  }
  KDN_RETURN_OK;
}

}  // namespace

// ---- collection ----

HRESULT KDNDesignTableUtil::GetDesignTables(const CATIParmPublisher_var& spIParmPublisher,
                                            CATListValKDNDesignTable* pDesignTables, const unsigned char& bAllTables,
                                            unsigned char* pbSkipped) {
  // Collects the design tables under a publisher. A candidate that cannot be read is passed over
  // and noted in the skipped flag, while a missing sheet file or a second table of the same name
  // ends the whole collection with an error. The list may then already hold the tables accepted
  // before it.
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetDesignTables");
  KDN_CHECK_VAR(spIParmPublisher);
  KDN_CHECK_ASSERT(pDesignTables != NULL);
  pDesignTables->RemoveAll();
  // Cleared before any return below, so the flag is valid on every successful way out.
  if (pbSkipped) *pbSkipped = FALSE;

  CATListValCATISpecObject_var Candidates;
  if (bAllTables) {
    spIParmPublisher->GetAllChildren("CATIDesignTable", Candidates);
  } else {
    CATListValCATISpecObject_var RelationSets;
    spIParmPublisher->GetAllChildren("CATICkeRelationSet", RelationSets);
    // No relation set means no design tables, which is a success with an empty list.
    if (RelationSets.Size() == 0) KDN_RETURN_OK;
    // Only the first relation set is searched; design tables under other sets are not collected in
    // this mode.
    CATISpecObject_var spRelationSet = RelationSets[1];
    if (!spRelationSet) KDN_RETURN_OK;
    CATIDescendants_var spDescendants(spRelationSet);
    if (!spDescendants) KDN_RETURN_OK;
    spDescendants->GetAllChildren("CATIDesignTable", Candidates);
  }

  // Used only for the label in the error messages. A publisher that is not a product, such as a
  // drawing, gets an empty label.
  const CATIProduct_var spIProductOnPublisher(spIParmPublisher);
  const CATUnicodeString usLabel =
      !!spIProductOnPublisher ? KDNTraceUtil::GetNodeString(spIProductOnPublisher) : CATUnicodeString();
  CATListValKDNDesignTable& Collected = *pDesignTables;
  for (int i = 1; i <= Candidates.Size(); ++i) {
    // The try block sits inside the loop so that a failure on one candidate does not lose those
    // after it.
    try {
      CATIDesignTable_var spIDesignTable(Candidates[i]);
      KDN_CHECK_VAR_THROW(spIDesignTable);
      CATICkeSheet_var spICkeSheet = spIDesignTable->GetSheet();
      // A sheet whose path reads "NONE" passes this test, as the text is not empty; GetFilePath
      // then fails on it, and the handler below sets the same flag.
      if (!spICkeSheet || spICkeSheet->FilePath().GetLengthInChar() == 0) {
        if (pbSkipped) *pbSkipped = TRUE;
        continue;
      }
      KDNDesignTable DesignTable(spIDesignTable);
      CATUnicodeString usFilePath;
      HRESULT hr = DesignTable.GetFilePath(&usFilePath);
      KDN_CHECK_HR_THROW(hr, "KDNDesignTable::GetFilePath");
      unsigned char bExists = FALSE;
      hr = KDNFileUtil::FileExists(usFilePath, &bExists);
      KDN_CHECK_HR_THROW(hr, "KDNFileUtil::FileExists");
      // Leaves the method altogether and not just this candidate, unlike the checks that throw.
      if (!bExists) KDN_RETURN_ERROR(KDNMessageUtil::DesignTableFileDoesNotExist(usLabel, usFilePath));
      CATUnicodeString usName;
      hr = DesignTable.GetFileName(&usName, FALSE);
      KDN_CHECK_HR_THROW(hr, "KDNDesignTable::GetFileName");
      // Each new table is compared with those already accepted. Bare names are used because the
      // PDM key ignores the extension: "size.xls" and "size.txt" would both be found under one
      // key, so the second one is refused.
      for (int j = 1; j <= Collected.Size(); ++j) {
        CATUnicodeString usOtherName;
        hr = Collected[j].GetFileName(&usOtherName, FALSE);
        KDN_CHECK_HR_THROW(hr, "KDNDesignTable::GetFileName");
        if (usOtherName == usName) {
          CATUnicodeString usOtherFile, usFile;
          (void)Collected[j].GetFileName(&usOtherFile, TRUE);
          (void)DesignTable.GetFileName(&usFile, TRUE);
          KDN_RETURN_ERROR(KDNMessageUtil::DuplicateDesignTableError(usLabel, usName, usOtherFile, usFile));
        }
      }
      Collected.Append(DesignTable);
    } catch (CATError::ThrowSmartPtr& Error) {
      // The error goes no further than the trace; the flag set below is how the caller learns that
      // the list is incomplete.
      if (KDNDebugUtil::IsTraceOn())
        KDN_TRACE("(i == ", i, "):[", KDNDtuErrorText(Error), "] !");
      if (pbSkipped) *pbSkipped = TRUE;
    }
  }
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableUtil::GetDesignTables(const CATIDrawing_var& spIDrawing, CATListValKDNDesignTable* pDesignTables,
                                            CATListValCATUnicodeString* pDesignTableNames, unsigned char* pbSkipped) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetDesignTables");
  KDN_CHECK_VAR(spIDrawing);
  KDN_CHECK_ASSERT(pDesignTables != NULL);
  const CATIParmPublisher_var spIParmPublisherOnDrawing(spIDrawing);
  KDN_CHECK_VAR(spIParmPublisherOnDrawing);
  // A drawing is searched as a whole, not only its first relation set. This call also empties the
  // list and resets the skipped flag.
  HRESULT hr = GetDesignTables(spIParmPublisherOnDrawing, pDesignTables, TRUE, pbSkipped);
  if (FAILED(hr)) KDN_TRACE("GetDesignTables !");
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::GetDesignTables");
  // Names are made only after the collection has succeeded, so they match the finished list
  // position by position.
  hr = KDNDtuFillNames(*pDesignTables, pDesignTableNames);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetPdmFileObjInfo");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableUtil::CollectProductDesignTables(const CATIProduct_var& spIProduct,
                                                       CATListValKDNDesignTable* pDesignTables,
                                                       CATListValCATUnicodeString* pDesignTableNames,
                                                       unsigned char* pbReferenceReached, unsigned char* pbSkipped) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetDesignTables");
  const CATIProduct_var& spIProductOnReference = spIProduct;
  KDN_CHECK_VAR(spIProductOnReference);
  KDN_CHECK_ASSERT(pDesignTables != NULL);
  pDesignTables->RemoveAll();
  if (pbSkipped) *pbSkipped = FALSE;
  CATIProduct_var spIPsnRefNode;
  // The design tables are read from the reference of the product, so the given node only serves to
  // find it.
  HRESULT hr = KDNPsnTreeUtil::GetReferencePsnNode(spIProduct, &spIPsnRefNode, FALSE, TRUE, FALSE);
  if (FAILED(hr) || !spIPsnRefNode) {
    // A reference that cannot be reached is reported through the flag and empty lists, not as a
    // failure, so its error must not stay behind. A caller that passes no flag sees the same
    // result as for a product without design tables.
    KDNErrorUtil::ForgetError(hr);
    if (pbReferenceReached) *pbReferenceReached = FALSE;
    if (pDesignTableNames) pDesignTableNames->RemoveAll();
    KDN_RETURN_OK;
  }
  if (pbReferenceReached) *pbReferenceReached = TRUE;
  const KDNIPsnNode_var spIPsnNodeOnReference(spIPsnRefNode);
  KDN_CHECK_VAR(spIPsnNodeOnReference);
  CATUnicodeString usPsnNodeType;
  hr = spIPsnNodeOnReference->GetPsnNodeType(&usPsnNodeType, NULL, NULL, NULL);
  KDN_CHECK_HR(hr, "spIPsnNodeOnReference->GetPsnNodeType");
  // For the product type only the first relation set is searched; every other node type is
  // searched completely.
  const unsigned char bAllTables = usPsnNodeType == usCATPRODUCT ? FALSE : TRUE;
  const CATIParmPublisher_var spIParmPublisherOnPsnRefNode(spIPsnRefNode);
  KDN_CHECK_VAR(spIParmPublisherOnPsnRefNode);
  hr = GetDesignTables(spIParmPublisherOnPsnRefNode, pDesignTables, bAllTables, pbSkipped);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::GetDesignTables");
  hr = KDNDtuFillNames(*pDesignTables, pDesignTableNames);
  KDN_CHECK_HR(hr, "KDNDesignTable::GetPdmFileObjInfo");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableUtil::GetDesignTables(const CATIProduct_var& spIProduct, CATListValKDNDesignTable* pDesignTables,
                                            CATListValCATUnicodeString* pDesignTableNames,
                                            unsigned char* pbReferenceReached) {
  // This form drops the information that some tables were skipped. Code that draws conclusions
  // from a missing table must call CollectProductDesignTables itself, as the classification does.
  return CollectProductDesignTables(spIProduct, pDesignTables, pDesignTableNames, pbReferenceReached, NULL);
}

// ---- new or newly related ----

HRESULT KDNDesignTableUtil::CheckForDesignTablePdmObjects(
    const CATListValKDNDesignTable& NewDesignTablesOfPsnNode,
    const CATListValCATUnicodeString& CorrespondingDesignTableFileNamesWithoutSuffix,
    CATListValKDNDesignTable* pNewDesignTables, CATListValKDNDesignTable* pNewlyRelatedDesignTables,
    CATListValCATBaseUnknown_var* pNewlyRelatedPdmDesignTablePdmObjNodes, const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  // Sorts tables that have no relation to the CATIA file in PDM. A table without a PDM object is
  // new; one whose object is registered, or known to the update context as renamed, is newly
  // related. The names are keys in the form that GetPdmFileObjInfo builds.
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::CheckForDesignTablePdmObjects");
  KDN_CHECK_ASSERT(NewDesignTablesOfPsnNode.Size() == CorrespondingDesignTableFileNamesWithoutSuffix.Size());
  for (int i = 1; i <= NewDesignTablesOfPsnNode.Size(); ++i) {
    // A copy of the wrapper but not of the CATIA object: when CopyToExMap redirects the sheet
    // below, the caller's list shows the new path too.
    KDNDesignTable DesignTable = NewDesignTablesOfPsnNode[i];
    KDNIPdmNode_var spIPdmNode;
    HRESULT hr = g_KDNLoadManager.GetPdmFileForPdmObjName(NULL_var, CorrespondingDesignTableFileNamesWithoutSuffix[i],
                                                           &spIPdmNode, FALSE, LINK_INFO_DEFAULT);
    if (FAILED(hr)) {
      // A name the registry does not hold is a plain failure; an error is
      // passed on.
      if (KDNDtuHasError(hr)) return hr;
      spIPdmNode = NULL_var;
    }
    // Second attempt for a table not found by name: the update context, if there is one, is asked
    // by the current file path whether this table was renamed.
    if (!spIPdmNode && !!spIPdmUpdCtx) {
      CATUnicodeString usFilePath;
      if (SUCCEEDED(DesignTable.GetFilePath(&usFilePath))) {
        CATBaseUnknown_var spRenamed;
        hr = spIPdmUpdCtx->GetRenamedDesignTable(usFilePath, &spRenamed);
        if (SUCCEEDED(hr) && !!spRenamed) {
          const KDNIPdmNode_var spIPdmNodeRenamed(spRenamed);
          // Has to run before the path comparison below. It moves the sheet path into the exchange
          // folder under the PDM name, and both paths compared there are read again afterwards.
          hr = DesignTable.CopyToExMap(spIPdmNodeRenamed);
          KDN_CHECK_HR(hr, "KDNDesignTable::CopyToExMap");
          spIPdmNode = spIPdmNodeRenamed;
        } else {
          // Not renamed is a normal answer; the table then counts as new.
          KDNErrorUtil::ForgetError(hr);
        }
      }
    }
    if (!spIPdmNode) {
      // New tables are accepted from any folder; the folder check below is only for tables whose
      // PDM object was found.
      if (pNewDesignTables) pNewDesignTables->Append(DesignTable);
      continue;
    }
    CATUnicodeString usExMapPath, usFilePath;
    hr = DesignTable.GetExMapPath(&usExMapPath);
    KDN_CHECK_HR(hr, "KDNDesignTable::GetExMapPath");
    hr = DesignTable.GetFilePath(&usFilePath);
    KDN_CHECK_HR(hr, "KDNDesignTable::GetFilePath");
    unsigned char bSamePath = FALSE;
    // A table with a known PDM object has to lie in the exchange folder. If it is
    // "D:\own\size.xls" while its exchange path is "C:\ex\size.xls", it is taken for a different
    // file that happens to have the same name, and the call ends with an error.
    hr = KDNFileUtil::CompareDirPath(usExMapPath, usFilePath, &bSamePath);
    KDN_CHECK_HR(hr, "KDNFileUtil::CompareDirPath");
    if (!bSamePath)
      KDN_RETURN_ERROR(KDNMessageUtil::DesigntableDifferentTableWithSameNameExists(usFilePath, spIPdmNode));
    // Table and object are added only when both lists are given, so the two stay equal in length
    // and order.
    if (pNewlyRelatedDesignTables && pNewlyRelatedPdmDesignTablePdmObjNodes) {
      pNewlyRelatedDesignTables->Append(DesignTable);
      pNewlyRelatedPdmDesignTablePdmObjNodes->Append(CATBaseUnknown_var(spIPdmNode));
    }
  }
  KDN_RETURN_OK;
}

// ---- classification ----

HRESULT KDNDesignTableUtil::GetDesignTableInformation(
    const CATIProduct_var& spIProduct, const CATIDrawing_var& spIDrawing, const KDNIPdmNode_var& spIPdmNodeOnCatiaFile,
    CATListValKDNDesignTable* pDirtyDesignTables, CATListValCATBaseUnknown_var* pDirtyDesignTablesPdmObjNodes,
    CATListValKDNDesignTable* pNewDesignTables, CATListValKDNDesignTable* pNewlyRelatedDesignTables,
    CATListValCATBaseUnknown_var* pNewlyRelatedPdmDesignTablePdmObjNodes,
    CATListValCATBaseUnknown_var* pSurplusDesignTableKdnRepRelNodes, CATListValKDNDesignTable* pUntouchedDesignTables,
    CATListValCATBaseUnknown_var* pUntouchedDesignTablePdmRelNodes, const CATUnicodeString& usCaller,
    const unsigned char& bFlag, const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetDesignTableInformation");
  // The work is done in a lambda so that the returns hidden in the check macros leave only the
  // lambda. Every failure then reaches the one place below that decides whether it is handed on.
  const HRESULT hrBody = [&]() -> HRESULT {
    // Lists that belong together must be passed together or both left out; one without the other
    // fails before any list is touched.
    if (pDirtyDesignTables) KDN_CHECK_ASSERT(pDirtyDesignTablesPdmObjNodes != NULL);
    if (pDirtyDesignTablesPdmObjNodes) KDN_CHECK_ASSERT(pDirtyDesignTables != NULL);
    if (pNewlyRelatedDesignTables) KDN_CHECK_ASSERT(pNewlyRelatedPdmDesignTablePdmObjNodes != NULL);
    if (pNewlyRelatedPdmDesignTablePdmObjNodes) KDN_CHECK_ASSERT(pNewlyRelatedDesignTables != NULL);
    if (pUntouchedDesignTables) KDN_CHECK_ASSERT(pUntouchedDesignTablePdmRelNodes != NULL);
    if (pUntouchedDesignTablePdmRelNodes) KDN_CHECK_ASSERT(pUntouchedDesignTables != NULL);
    // Emptied before the first step that can fail, so every later early return leaves empty lists
    // and not results of a previous call.
    if (pDirtyDesignTables) pDirtyDesignTables->RemoveAll();
    if (pDirtyDesignTablesPdmObjNodes) pDirtyDesignTablesPdmObjNodes->RemoveAll();
    if (pNewDesignTables) pNewDesignTables->RemoveAll();
    if (pNewlyRelatedDesignTables) pNewlyRelatedDesignTables->RemoveAll();
    if (pNewlyRelatedPdmDesignTablePdmObjNodes) pNewlyRelatedPdmDesignTablePdmObjNodes->RemoveAll();
    if (pSurplusDesignTableKdnRepRelNodes) pSurplusDesignTableKdnRepRelNodes->RemoveAll();
    if (pUntouchedDesignTables) pUntouchedDesignTables->RemoveAll();
    if (pUntouchedDesignTablePdmRelNodes) pUntouchedDesignTablePdmRelNodes->RemoveAll();

    unsigned char bUseDesignTables = FALSE;
    CATUnicodeString usRelationClass;
    HRESULT hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usRelationClass);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDesignTableInformation");
    // With design tables switched off in the PDM session, the answer is success with empty lists.
    if (!bUseDesignTables) KDN_RETURN_OK;

    CATListValKDNDesignTable DesignTables;
    CATListValCATUnicodeString Names;
    unsigned char bSkipped = FALSE;
    // A product takes precedence; the drawing is only looked at, and required, when no product is
    // given.
    if (!!spIProduct) {
      unsigned char bReached = FALSE;
      hr = CollectProductDesignTables(spIProduct, &DesignTables, &Names, &bReached, &bSkipped);
      KDN_CHECK_HR(hr, "KDNDesignTableUtil::GetDesignTables");
      // Without the reference the document's tables are unknown, so nothing is classified and in
      // particular no relation is called surplus.
      if (!bReached) KDN_RETURN_OK;
    } else {
      KDN_CHECK_VAR(spIDrawing);
      hr = GetDesignTables(spIDrawing, &DesignTables, &Names, &bSkipped);
      KDN_CHECK_HR(hr, "KDNDesignTableUtil::GetDesignTables");
    }
    if (KDNDebugUtil::IsTraceOn()) {
      KDN_TRACE("'", usCaller, "': ", KDNTraceUtil::GetNodeString(spIProduct), " uses design tables:");
      for (int i = 1; i <= Names.Size(); ++i) KDN_TRACE("  ", Names[i]);
    }

    KDNIPdmNode_var spIPdmNodeOnCatiaFileNode;
    // For a product the PDM node of its file comes from the link; the node passed in is used only
    // for a drawing.
    if (!!spIProduct) {
      const KDNILinkToKdn_var spILinkToKdn(spIProduct);
      KDN_CHECK_VAR(spILinkToKdn);
      CATBoolean bExists = FALSE;
      hr = spILinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnCatiaFileNode, 0);
      KDN_CHECK_HR(hr, "spILinkToKdn->CatiaFilePdmNodeExists");
      // A null node means that the file is not in PDM yet: the relation step is skipped and all
      // tables go on to the name lookup.
      if (!bExists) spIPdmNodeOnCatiaFileNode = NULL_var;
    } else {
      spIPdmNodeOnCatiaFileNode = spIPdmNodeOnCatiaFile;
    }

    // Results are gathered here and handed over at the very end, so a failure halfway gives the
    // caller no partial classification.
    CATListValKDNDesignTable DirtyDesignTables, NewDesignTables, NewlyRelatedDesignTables, UntouchedDesignTables;
    CATListValCATBaseUnknown_var DirtyDesignTablesPdmObjNodes, NewlyRelatedPdmDesignTablePdmObjNodes,
        SurplusDesignTableKdnRepRelNodes, UntouchedDesignTablePdmRelNodes;
    if (!!spIPdmNodeOnCatiaFileNode) {
      const KDNIPdmObjNode_var spIPdmObjNodeOnCatiaFileNode(spIPdmNodeOnCatiaFileNode);
      KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);
      CATListValCATBaseUnknown_var Rels, Objs;
      // The two lists run in parallel: the relation at position i leads to the object at position
      // i.
      hr = spIPdmObjNodeOnCatiaFileNode->GetRightNodes(usRelationClass, &Rels, &Objs, MOST_RECENTLY_UPDATED_NODES,
                                                       TRUE, CATListValCATUnicodeString(), FALSE);
      KDN_CHECK_HR(hr, "spIPdmObjNodeOnCatiaFileNode->GetRightNodes");
      KDN_CHECK_ASSERT(Rels.Size() == Objs.Size());
      for (int i = 1; i <= Rels.Size(); ++i) {
        const KDNIPdmNode_var spIPdmNodeOnDesignTableObj(Objs[i]);
        KDN_CHECK_VAR(spIPdmNodeOnDesignTableObj);
        CATUnicodeString usInfo;
        hr = KDNInfoUtil::GetPdmFileObjInfo(spIPdmNodeOnDesignTableObj, &usInfo, NULL);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
        // Locate gives the position counted from 1, or 0 when no table of the document has this
        // name.
        const int p = Names.Locate(usInfo);
        if (p <= 0) {
          // A relation whose design table could not be read may be this one:
          // without every design table known, no relation is surplus.
          if (bSkipped)
            KDN_TRACE("keeping design-table relation ", KDNTraceUtil::GetNodeString(Rels[i]),
                      ": a design table of the document could not be read");
          else
            SurplusDesignTableKdnRepRelNodes.Append(Rels[i]);
          continue;
        }
        KDNDesignTable DesignTable = DesignTables[p];
        // Taken out of both lists at the same position to keep them parallel, and so that only
        // tables without a relation remain. With the names a, b, c and a relation to b, p is 2 and
        // a, c are left.
        DesignTables.RemovePosition(p);
        Names.RemovePosition(p);
        unsigned char bHasFile = TRUE;
        hr = KDNInfoUtil::PdmDocumentHasFile(spIPdmNodeOnDesignTableObj, &bHasFile);
        KDN_CHECK_HR(hr, "KDNInfoUtil::PdmDocumentHasFile");
        // A related object without a file in PDM makes the table dirty at once, without looking at
        // the state of the local file.
        if (!bHasFile) {
          DirtyDesignTables.Append(DesignTable);
          DirtyDesignTablesPdmObjNodes.Append(Objs[i]);
          continue;
        }
        CATUnicodeString usFilePath;
        hr = DesignTable.GetFilePath(&usFilePath);
        KDN_CHECK_HR(hr, "KDNDesignTable::GetFilePath");
        unsigned char bNeedsSaving = FALSE;
        hr = KDNDocUtil::DocumentNeedsToBeSavedInPdm(usFilePath, &bNeedsSaving, TRUE, TRUE);
        KDN_CHECK_HR(hr, "KDNDocUtil::DocumentNeedsToBeSavedInPdm");
        // Dirty tables are paired with their PDM object, untouched ones with their relation. The
        // two output lists therefore hold different kinds of nodes.
        if (bNeedsSaving) {
          DirtyDesignTables.Append(DesignTable);
          DirtyDesignTablesPdmObjNodes.Append(Objs[i]);
        } else {
          UntouchedDesignTables.Append(DesignTable);
          UntouchedDesignTablePdmRelNodes.Append(Rels[i]);
        }
      }
    }
    // What is left has no relation in PDM. If the file itself is not in PDM, that is every table
    // found.
    hr = CheckForDesignTablePdmObjects(DesignTables, Names, &NewDesignTables, &NewlyRelatedDesignTables,
                                       &NewlyRelatedPdmDesignTablePdmObjNodes, spIPdmUpdCtx);
    KDN_CHECK_HR(hr, "KDNDesignTableUtil::CheckForDesignTablePdmObjects");

    // The callers walk these lists by a common index, so a mismatch stops here before anything is
    // handed out.
    KDN_CHECK_ASSERT(DirtyDesignTables.Size() == DirtyDesignTablesPdmObjNodes.Size());
    KDN_CHECK_ASSERT(NewlyRelatedDesignTables.Size() == NewlyRelatedPdmDesignTablePdmObjNodes.Size());
    KDN_CHECK_ASSERT(UntouchedDesignTables.Size() == UntouchedDesignTablePdmRelNodes.Size());
    if (KDNDebugUtil::IsTraceOn()) {
      for (int i = 1; i <= DirtyDesignTables.Size(); ++i)
        KDN_TRACE("dirty: ", i, " ", DirtyDesignTables[i].ToString());
      for (int i = 1; i <= NewDesignTables.Size(); ++i) KDN_TRACE("new: ", i, " ", NewDesignTables[i].ToString());
      for (int i = 1; i <= NewlyRelatedDesignTables.Size(); ++i)
        KDN_TRACE("newly related: ", i, " ", NewlyRelatedDesignTables[i].ToString());
      for (int i = 1; i <= SurplusDesignTableKdnRepRelNodes.Size(); ++i)
        KDN_TRACE("surplus: ", i, " ", KDNTraceUtil::GetNodeString(SurplusDesignTableKdnRepRelNodes[i]));
      for (int i = 1; i <= UntouchedDesignTables.Size(); ++i)
        KDN_TRACE("untouched: ", i, " ", UntouchedDesignTables[i].ToString());
    }
    // The outputs were emptied at the start, so appending gives exactly the local result. A null
    // output is simply not wanted.
    if (pDirtyDesignTables) pDirtyDesignTables->Append(DirtyDesignTables);
    if (pDirtyDesignTablesPdmObjNodes) pDirtyDesignTablesPdmObjNodes->Append(DirtyDesignTablesPdmObjNodes);
    if (pNewDesignTables) pNewDesignTables->Append(NewDesignTables);
    if (pNewlyRelatedDesignTables) pNewlyRelatedDesignTables->Append(NewlyRelatedDesignTables);
    if (pNewlyRelatedPdmDesignTablePdmObjNodes)
      pNewlyRelatedPdmDesignTablePdmObjNodes->Append(NewlyRelatedPdmDesignTablePdmObjNodes);
    if (pSurplusDesignTableKdnRepRelNodes)
      pSurplusDesignTableKdnRepRelNodes->Append(SurplusDesignTableKdnRepRelNodes);
    if (pUntouchedDesignTables) pUntouchedDesignTables->Append(UntouchedDesignTables);
    if (pUntouchedDesignTablePdmRelNodes)
      pUntouchedDesignTablePdmRelNodes->Append(UntouchedDesignTablePdmRelNodes);
    KDN_RETURN_OK;
  }();
  // The outputs are filled only as the last step, so each failure handled below leaves them empty
  // once they were cleared.
  if (SUCCEEDED(hrBody)) KDN_RETURN_OK;
  if (KDNDtuMessageIdOf(hrBody) == 1124) {
    // A missing sheet file is told to the user; the document goes on without
    // design tables.
    (void)KDNGlobVarsUtil::AddLastErrorAsInformationToInfoListDialog(hrBody);
    KDN_RETURN_OK;
  }
  KDN_TRACE("returning the error");
  return hrBody;
}

namespace {

// Failures of the classification that the product and document forms hand
// on (message ids); every other failure becomes an information entry.
HRESULT KDNDtuFilterFailure(HRESULT hr, bool bPassOn1211) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetDesignTableInformation");
  // On success there is nothing to filter.
  if (SUCCEEDED(hr)) KDN_RETURN_OK;
  const int id = KDNDtuMessageIdOf(hr);
  // Id 1288 is handed on in both forms, 1211 only when the caller asks for it. With 1211 and
  // bPassOn1211 false, the error becomes an information entry and the result is success, so the
  // caller sees empty lists without a failure.
  if (id == 1288 || (bPassOn1211 && id == 1211)) return hr;
  const HRESULT hrInfo = KDNGlobVarsUtil::AddLastErrorAsInformationToInfoListDialog(hr);
  // A failure to add the entry is only traced and does not turn the result into an error again.
  KDN_CHECK_HR_TRACE(hrInfo, "KDNGlobVarsUtil::AddLastErrorAsInformationToInfoListDialog");
  KDN_RETURN_OK;
}

}  // namespace

HRESULT KDNDesignTableUtil::GetDesignTableInformation(
    const CATIProduct_var& spIProduct, CATListValKDNDesignTable* pDirtyDesignTables,
    CATListValCATBaseUnknown_var* pDirtyDesignTablesPdmObjNodes, CATListValKDNDesignTable* pNewDesignTables,
    CATListValKDNDesignTable* pNewlyRelatedDesignTables,
    CATListValCATBaseUnknown_var* pNewlyRelatedPdmDesignTablePdmObjNodes,
    CATListValCATBaseUnknown_var* pSurplusDesignTableKdnRepRelNodes, CATListValKDNDesignTable* pUntouchedDesignTables,
    CATListValCATBaseUnknown_var* pUntouchedDesignTablePdmRelNodes, const CATUnicodeString& usCaller,
    const unsigned char& bFlag, const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  // Drawing and PDM node are left empty: the common form reads the tables from the product and
  // finds the node through the product's link.
  const HRESULT hr = GetDesignTableInformation(
      spIProduct, CATIDrawing_var(), KDNIPdmNode_var(), pDirtyDesignTables, pDirtyDesignTablesPdmObjNodes,
      pNewDesignTables, pNewlyRelatedDesignTables, pNewlyRelatedPdmDesignTablePdmObjNodes,
      pSurplusDesignTableKdnRepRelNodes, pUntouchedDesignTables, pUntouchedDesignTablePdmRelNodes, usCaller, bFlag,
      spIPdmUpdCtx);
  // The product form also hands on 1211, unlike the document form.
  return KDNDtuFilterFailure(hr, true);
}

HRESULT KDNDesignTableUtil::GetDesignTableInformation(
    CATDocument* pDocument, const KDNIPdmNode_var& spIPdmNodeOnCatiaFile, CATListValKDNDesignTable* pDirtyDesignTables,
    CATListValCATBaseUnknown_var* pDirtyDesignTablesPdmObjNodes, CATListValKDNDesignTable* pNewDesignTables,
    CATListValKDNDesignTable* pNewlyRelatedDesignTables,
    CATListValCATBaseUnknown_var* pNewlyRelatedPdmDesignTablePdmObjNodes,
    CATListValCATBaseUnknown_var* pSurplusDesignTableKdnRepRelNodes, CATListValKDNDesignTable* pUntouchedDesignTables,
    CATListValCATBaseUnknown_var* pUntouchedDesignTablePdmRelNodes, const CATUnicodeString& usCaller,
    const unsigned char& bFlag, const KDNIPdmUpdCtx_var& spIPdmUpdCtx) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetDesignTableInformation");
  KDN_CHECK_ASSERT(pDocument != NULL);
  CATUnicodeString usComponentName;
  // The output lists are emptied only by the common form called at the end. The early return for a
  // catalog or a process, and any failure before that call, leaves them as the caller passed them.
  HRESULT hr = KDNInfoUtil::GetComponentName(pDocument, &usComponentName);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetComponentName");
  // A catalog or a process has no design tables of its own to classify.
  if (usComponentName == usCATALOG || usComponentName == usCATPROCESS) KDN_RETURN_OK;
  CATIDftDocumentServices* pIDftDocServices = NULL;
  // The drawing is reached in two steps: the document gives its drafting services, and these give
  // the drawing.
  hr = pDocument->QueryInterface(IID_CATIDftDocumentServices, reinterpret_cast<void**>(&pIDftDocServices));
  KDN_CHECK_HR(hr, "pDrwDoc->QueryInterface(IID_CATIDftDocumentServices)");
  KDN_CHECK_ASSERT(pIDftDocServices != NULL);
  CATIDrawing* pIDrawing = NULL;
  hr = pIDftDocServices->GetDrawing(IID_CATIDrawing, reinterpret_cast<void**>(&pIDrawing));
  // Released before the result of GetDrawing is checked, so that the failing way out does not keep
  // the reference.
  pIDftDocServices->Release();
  KDN_CHECK_HR(hr, "pIDftDocServices->QueryInterface(IID_CATIDrawing)");
  KDN_CHECK_ASSERT(pIDrawing != NULL);
  // The handle takes its own reference, so the one obtained from GetDrawing can be given back on
  // the next line while the drawing stays in use.
  const CATIDrawing_var spIDrawing(pIDrawing);
  pIDrawing->Release();
  KDN_CHECK_VAR(spIDrawing);
  // The empty product makes the common form take its drawing branch, where the PDM node passed in
  // is used directly.
  hr = GetDesignTableInformation(CATIProduct_var(), spIDrawing, spIPdmNodeOnCatiaFile, pDirtyDesignTables,
                                 pDirtyDesignTablesPdmObjNodes, pNewDesignTables, pNewlyRelatedDesignTables,
                                 pNewlyRelatedPdmDesignTablePdmObjNodes, pSurplusDesignTableKdnRepRelNodes,
                                 pUntouchedDesignTables, pUntouchedDesignTablePdmRelNodes, usCaller, bFlag,
                                 spIPdmUpdCtx);
  return KDNDtuFilterFailure(hr, false);
}

// ---- changed sheet files ----

HRESULT KDNDesignTableUtil::IsDesignTableFileOpen(const CATIProduct_var& spIProduct, unsigned char* pbIsOpen,
                                                  CATUnicodeString* pusFilePath) {
  // The answer comes from the sheet's comparison of file dates: the result is TRUE when a design
  // table's sheet reports its file as changed. The search stops at the first such table, so at
  // most one path is given back.
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::IsDesignTableFileOpen");
  KDN_CHECK_VAR(spIProduct);
  KDN_CHECK_ASSERT(pbIsOpen != NULL);
  *pbIsOpen = FALSE;
  unsigned char bUseDesignTables = FALSE;
  // The relation class is not needed here, so null is passed for it.
  HRESULT hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, NULL);
  // Failures are returned, not thrown, to the caller.
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDesignTableInformation");
  if (!bUseDesignTables) KDN_RETURN_OK;
  CATListValKDNDesignTable DesignTables;
  unsigned char bReached = FALSE;
  hr = GetDesignTables(spIProduct, &DesignTables, NULL, &bReached);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::GetDesignTables");
  // An unreachable reference leaves the answer at FALSE with a success.
  if (!bReached) KDN_RETURN_OK;
  for (int i = 1; i <= DesignTables.Size(); ++i) {
    CATIDesignTable_var spIDesignTable;
    hr = DesignTables[i].GetCatiaDesignTableObject(spIDesignTable);
    KDN_CHECK_HR(hr, "KDNDesignTable::GetCatiaDesignTableObject");
    // The getter succeeds with a null handle as well, so the handle itself is tested.
    if (!spIDesignTable) continue;
    CATICkeSheet_var spICkeSheet = spIDesignTable->GetSheet();
    if (!spICkeSheet) continue;
    CATUnicodeString usOldDate, usNewDate;
    // Only the value 1 counts as changed; any other answer, whatever its reason, is treated as
    // unchanged.
    if (spICkeSheet->FileChanged(usOldDate, usNewDate) != 1) continue;
    const CATUnicodeString usPath = spICkeSheet->FilePath();
    KDN_TRACE("spICkeSheet file is modified : ", usPath, " OldDate = ", usOldDate, " NewDate = ", usNewDate);
    *pbIsOpen = TRUE;
    // Written only when a changed file was found; otherwise the caller's string keeps its old
    // content, so the flag has to be read first.
    if (pusFilePath) *pusFilePath = usPath;
    break;
  }
  KDN_RETURN_OK;
}

// ---- printers ----

HRESULT KDNDesignTableUtil::PrintDesignTableList(const CATListValKDNDesignTable& DesignTables) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::PrintDesignTableList");
  CATUnicodeString usLine;
  for (int i = 1; i <= DesignTables.Size(); ++i) {
    CATUnicodeString usFileName;
    // The names are read even when tracing is off, so a table whose name cannot be read makes the
    // printer fail in either case.
    HRESULT hr = DesignTables[i].GetFileName(&usFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNDesignTable::GetFileName");
    usLine += usFileName + " ";
  }
  // The whole list goes out as one line, with a blank after each name.
  if (KDNDebugUtil::IsTraceOn()) KDN_TRACE_LINE(usLine);
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableUtil::PrintDesignTableInformation(const CATIProduct_var& spIProduct) {
  // Runs the full classification for the trace, including the information entries it may add for
  // the user. An empty update context is passed, so no renamed table is looked up and no sheet is
  // copied or redirected by printing.
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::PrintDesignTableInformation");
  const CATIProduct_var& spIProductOnReference = spIProduct;
  KDN_CHECK_VAR(spIProductOnReference);
  CATListValKDNDesignTable Dirty, New, NewlyRelated, Untouched;
  CATListValCATBaseUnknown_var DirtyObjs, NewlyRelatedObjs, Surplus, UntouchedRels;
  HRESULT hr = GetDesignTableInformation(spIProduct, &Dirty, &DirtyObjs, &New, &NewlyRelated, &NewlyRelatedObjs,
                                         &Surplus, &Untouched, &UntouchedRels, "PrintDesignTableInformation", FALSE,
                                         KDNIPdmUpdCtx_var());
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::GetDesignTableInformation");
  // Asked once and used for all headings; the list printer tests it again for its own line.
  const bool bPrint = KDNDebugUtil::IsTraceOn();
  const CATListValCATUnicodeString NoFilter;
  if (bPrint) KDN_TRACE_LINE("DirtyDesignTables: ");
  // Called outside the trace condition, so its failure ends the method whether or not anything is
  // printed.
  hr = PrintDesignTableList(Dirty);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::PrintDesignTableList");
  if (bPrint) KDNTraceUtil::PrintNodeStrings(DirtyObjs, "DirtyDesignTablesPdmObjNodes", 1, 0, 0, 0, NoFilter);
  if (bPrint) KDN_TRACE_LINE("NewDesignTables: ");
  hr = PrintDesignTableList(New);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::PrintDesignTableList");
  if (bPrint) KDN_TRACE_LINE("NewlyRelatedDesignTables: ");
  hr = PrintDesignTableList(NewlyRelated);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::PrintDesignTableList");
  if (bPrint) {
    KDNTraceUtil::PrintNodeStrings(NewlyRelatedObjs, "NewlyRelatedPdmDesignTablePdmObjNodes", 1, 0, 0, 0, NoFilter);
    KDNTraceUtil::PrintNodeStrings(Surplus, "SurplusDesignTableKdnRepRelNodes", 1, 0, 0, 0, NoFilter);
    KDN_TRACE_LINE("UntouchedDesignTables: ");
  }
  hr = PrintDesignTableList(Untouched);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::PrintDesignTableList");
  KDN_RETURN_OK;
}

// ---- the PDM side ----

HRESULT KDNDesignTableUtil::GetRelatedDesignTableNodes(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                                       CATListValCATBaseUnknown_var* pRels,
                                                       CATListValCATBaseUnknown_var* pObjs) {
  // Common query behind the two getters below. Each output list may be null if it is not wanted,
  // as the relation getter does for the objects.
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetRelatedDesignTableNodes");
  unsigned char bUseDesignTables = FALSE;
  CATUnicodeString usRelationClass;
  HRESULT hr = KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usRelationClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetDesignTableInformation");
  // With design tables switched off, the lists are not touched, so callers have to empty them
  // beforehand.
  if (!bUseDesignTables) KDN_RETURN_OK;
  const KDNIPdmObjNode_var spIPdmObjNodeOnCatiaFileNode(spIPdmNodeOnCatiaFileNode);
  KDN_CHECK_VAR(spIPdmObjNodeOnCatiaFileNode);
  // Same arguments as in the classification, so both work on the same choice of relations.
  hr = spIPdmObjNodeOnCatiaFileNode->GetRightNodes(usRelationClass, pRels, pObjs, MOST_RECENTLY_UPDATED_NODES, TRUE,
                                                   CATListValCATUnicodeString(), FALSE);
  KDN_CHECK_HR(hr, "spIPdmObjNodeOnCatiaFileNode->GetRightNodes");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableUtil::GetRelatedDesignTablePdmObjs(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                                         CATListValCATBaseUnknown_var* pDesignTablePdmObjs) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetRelatedDesignTablePdmObjs");
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  KDN_CHECK_ASSERT(pDesignTablePdmObjs != NULL);
  // Needed because the query can succeed without touching the list; old entries would then pass
  // for related objects.
  pDesignTablePdmObjs->RemoveAll();
  // Receives the relations that come with the objects and is dropped on return.
  CATListValCATBaseUnknown_var Rels;
  HRESULT hr = GetRelatedDesignTableNodes(spIPdmNodeOnCatiaFileNode, &Rels, pDesignTablePdmObjs);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::GetRelatedDesignTableNodes");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableUtil::GetRelatedDesignTablePdmRels(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode,
                                                         CATListValCATBaseUnknown_var* pDesignTablePdmRels) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::GetRelatedDesignTablePdmRels");
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  KDN_CHECK_ASSERT(pDesignTablePdmRels != NULL);
  // Emptied here for the same reason as in the getter for the objects.
  pDesignTablePdmRels->RemoveAll();
  HRESULT hr = GetRelatedDesignTableNodes(spIPdmNodeOnCatiaFileNode, pDesignTablePdmRels, NULL);
  KDN_CHECK_HR(hr, "KDNDesignTableUtil::GetRelatedDesignTableNodes");
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr(const KDNIPdmNode_var& spIPdmNodeOnCatiaFileNode) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::AddRelatedDesTabPdmObjsToLoadMgr");
  KDN_CHECK_VAR(spIPdmNodeOnCatiaFileNode);
  // Goes through the related design tables and registers those the load manager does not link yet.
  // A failure partway ends the loop, and the objects registered before it stay registered.
  CATListValCATBaseUnknown_var Objs;
  HRESULT hr = GetRelatedDesignTablePdmObjs(spIPdmNodeOnCatiaFileNode, &Objs);
  KDN_CHECK_HR(hr, "GetRelatedDesignTablePdmObjs");
  for (int i = 1; i <= Objs.Size(); ++i) {
    const KDNIPdmNode_var spIPdmNodeOnDesignTableObj(Objs[i]);
    KDN_CHECK_VAR(spIPdmNodeOnDesignTableObj);
    // An object without a file in PDM has no file-object info: no file of it
    // can be in the session, so there is nothing to link.
    CATBoolean bHasInfo = FALSE;
    CATUnicodeString usInfo;
    hr = spIPdmNodeOnDesignTableObj->GetKdnInfoAttr("KdnPdmFileObjInfo", &usInfo, FALSE, &bHasInfo, TRUE);
    // The call is only a probe: its result is dropped and the flag alone decides. Without it, an
    // object that has no file could make the lookup below fail and stop the registration of the
    // others.
    KDNErrorUtil::ForgetError(hr);
    if (!bHasInfo) {
      KDN_TRACE("no file-object info, not registered: ", KDNTraceUtil::GetNodeString(Objs[i]));
      continue;
    }
    // Replaces the value read by the probe. The classification uses the same function to match
    // relations with tables, so the key is formed the same way in both places.
    hr = KDNInfoUtil::GetPdmFileObjInfo(spIPdmNodeOnDesignTableObj, &usInfo, NULL);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetPdmFileObjInfo");
    unsigned char bLinkExists = FALSE;
    hr = g_KDNLoadManager.CheckPdmObjNameToFileLink(NULL_var, usInfo, &bLinkExists, NULL, NULL, LINK_INFO_DEFAULT);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.CheckPdmObjNameToFileLink");
    // An existing entry is kept as it is, so calling this again for the same file does not
    // register its tables a second time.
    if (bLinkExists) {
      KDN_TRACE("entry already set: ", usInfo);
      continue;
    }
    hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnDesignTableObj, NULL, CATUnicodeString(), NULL_var, NULL);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");
    KDN_TRACE("entry set now: ", usInfo);
  }
  KDN_RETURN_OK;
}

HRESULT KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs(CATListValCATBaseUnknown_var* pDesignTablePdmObjs) {
  KDN_DEBUG_SCOPE("KDNDesignTableUtil::RemoveUnloadableDesignTablePdmObjs");
  // Works on the caller's list in place: objects that cannot be downloaded are removed and each is
  // reported to the user. The order of the remaining ones does not change.
  KDN_CHECK_ASSERT(pDesignTablePdmObjs != NULL);
  // Needed only for the text of the message about a missing part number.
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttr();
  // In list order, so that the user reads the warnings as PDM lists them.
  for (int i = 1; i <= pDesignTablePdmObjs->Size();) {
    const KDNIPdmNode_var spIPdmNodeOnDesignTableObj((*pDesignTablePdmObjs)[i]);
    KDN_CHECK_VAR(spIPdmNodeOnDesignTableObj);
    // The download records every file it fetches under its part number and
    // its file name: without either the design table cannot come.
    CATUnicodeString usPartNumber;
    HRESULT hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnDesignTableObj, &usPartNumber, FALSE, FALSE);
    // The failure is dropped because the user gets a message of its own about the object further
    // down.
    KDNErrorUtil::ForgetError(hr);
    // An empty part number is as useless as one that could not be read, so both count as missing.
    const bool bNoPartNumber = FAILED(hr) || usPartNumber.GetLengthInChar() == 0;
    bool bNoFileName = false;
    // The file name is looked up only when there is a part number. An object lacking both
    // therefore gives one message, the one about the part number.
    if (!bNoPartNumber) {
      CATUnicodeString usFileName;
      hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnDesignTableObj, &usFileName, FALSE);
      KDNErrorUtil::ForgetError(hr);
      bNoFileName = FAILED(hr) || usFileName.GetLengthInChar() == 0;
    }
    if (!bNoPartNumber && !bNoFileName) {
      // The position advances only for an object that stays. After a removal the next one moves
      // up: with a, b, c and b removed at position 2, c is then at 2 and is looked at next.
      ++i;
      continue;
    }
    // Reads the list at position i, so it has to come before the removal.
    KDN_TRACE("design table left out: ", KDNTraceUtil::GetNodeString((*pDesignTablePdmObjs)[i]));
    // A message that cannot be made (null) is passed over: the object is left
    // out all the same.
    CATError* pMessage = bNoPartNumber
                             ? KDNMessageUtil::DesignTableWithoutPartNumber(spIPdmNodeOnDesignTableObj, usPartNumberAttr)
                             : KDNMessageUtil::DesignTableWithoutFile(spIPdmNodeOnDesignTableObj);
    // The node handle taken above is a separate one, so removing the entry does not affect the
    // message already made from it.
    pDesignTablePdmObjs->RemovePosition(i);
    hr = KDNGlobVarsUtil::AddMessageToInfoListDialog(pMessage, TRUE);
    // Only traced: the object is already out of the list, and the remaining ones still have to be
    // looked at.
    KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddMessageToInfoListDialog");
    KDNErrorUtil::ForgetError(hr);
  }
  KDN_RETURN_OK;
}
