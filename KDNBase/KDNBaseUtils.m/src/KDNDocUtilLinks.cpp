// The CATIA document services: the CATIA links of a document and how they
// are to appear in PDM.

#include <string>

#include "CATDocument.h"
#include "CATDocumentServices.h"
#include "CATError.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATMsgCatalog.h"
#include "CATPathUtil.h"
#include "KDNCatiaAPI.h"
#include "KDNCatiaLinkInfo.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNProcessUtil.h"
#include "KDNSchemaUtil.h"
#include "KDNSpecialLinkInfo.h"
#include "KDNStringUtil.h"
#include "KDNTraceUtil.h"

namespace {

// Joins the parallel strings handed to KDNCatiaLinkInfo::SetData. Item n of each string belongs to
// the same link, so two links may give the names "A.CATPart|B.CATPart" and the keys "K1|-". A file
// name that holds this character would split into two items and shift all that follow, which is
// why names pass DocLinksJoinable first.
const char *const kDocLinksSeparator = "|";

// ---- pointed documents and process children -------------------------------

// The products and resources of a CATProcess document, appended.
HRESULT
DocLinksProcessChildren(CATDocument *pDocument,
                               CATListValCATBaseUnknown_var *pProducts,
                               CATListValCATBaseUnknown_var *pResources) {
  return KDNProcessUtil::GetProcessChildren(pDocument, pProducts, pResources);
}

// ---- warnings -------------------------------------------------------------

// A warning of the catalogue "KDNUserMessages" into the information list
// (its own text when the catalogue lacks the key); a failure is traced.
void DocLinksWarn(const char *pcKey, const CATUnicodeString *pParams,
                  int iCount, const CATUnicodeString &usDefault) {
  const CATUnicodeString usText = CATMsgCatalog::BuildMessage(
      "KDNUserMessages", pcKey, pParams, iCount, usDefault);
  KDN_TRACE_LINE("KDNDocUtil::GetCatiaLinks -> WARNING: ", usText);
  // A warning that cannot be listed must not stop the reading of links, so the result is only
  // traced and the caller learns nothing of it.
  const HRESULT hr = KDNGlobVarsUtil::AddWarningToInfoListDialog(usText);
  KDN_CHECK_HR_TRACE(hr, "KDNGlobVarsUtil::AddWarningToInfoListDialog");
}

// Whether the name can stand in a "|"-joined text; otherwise the link is
// warned about.
bool DocLinksJoinable(CATDocument *pDoc, const CATUnicodeString &usName) {
  // The search gives a position counted from 0 and a negative value when nothing is found, so a
  // name that begins with the separator is caught as well.
  if (usName.SearchSubString(kDocLinksSeparator) < 0)
    return true;
  // AddLinkTypeForProcessChild has no document at hand and passes NULL; the warning then carries
  // an empty document name.
  const CATUnicodeString usDocName =
      pDoc ? pDoc->StorageName() : CATUnicodeString();
  const CATUnicodeString Params[2] = {usDocName, usName};
  DocLinksWarn("KDNMessageUtil.CatiaLinkNameNotJoinable", Params, 2,
               "The CATIA link of '" + usDocName + "' to '" + usName +
                   "' is not sent to PDM: a file name must not contain \"|\".");
  return false;
}

// The PDM file node of a linked file in the load registry (null when none is
// known): by file name with independent native file names for CATPart and
// CATProduct files, else by PDM object name. A failed look-up is not known.
KDNIPdmNode_var DocLinksRegistryFileNode(const CATUnicodeString &usFileName,
                                         const CATUnicodeString &usExtension,
                                         const CATUnicodeString &usPdmObjInfo) {
  KDNIPdmNode_var spIPdmNodeOnFile;
  HRESULT hr;
  // Both conditions must hold for the look-up by file name. With independent names switched on,
  // "Plate.CATPart" is searched by its file name, but "Plate.CATDrawing" still by its PDM object
  // name.
  if (KDNPdmSessionUtil::IndependentNativeFileName() &&
      (usExtension == usCATPART || usExtension == usCATPRODUCT))
    hr = g_KDNLoadManager.GetPdmFileForFileName(
        NULL_var, usFileName, &spIPdmNodeOnFile, LINK_INFO_DEFAULT);
  else
    hr = g_KDNLoadManager.GetPdmFileForPdmObjName(
        NULL_var, usPdmObjInfo, &spIPdmNodeOnFile, FALSE, LINK_INFO_DEFAULT);
  if (FAILED(hr)) {
    KDNErrorUtil::ForgetError(hr);
    spIPdmNodeOnFile = NULL_var;
  }
  return spIPdmNodeOnFile;
}

} // namespace

// Fills the link record in one of two ways. A process document takes its links from its product
// and resource children, and that branch returns on its own. Other documents take them from the
// pointed documents CATIA reports, which are filtered, renamed and matched to PDM file nodes one
// by one. The record then gets type and path pairs through AddLinkTypeAndFilePath and the joined
// strings through SetData; the process branch delivers only the strings.
HRESULT KDNDocUtil::GetCatiaLinks(
    CATDocument *pDoc, KDNCatiaLinkInfo *pCatiaLinkInfo,
    CATListValCATBaseUnknown_var *pLinkedPdmNodes, unsigned char /*bUnused*/,
    unsigned char bKeepProductStructureAndDesignTableLinks) {
  KDN_DEBUG_SCOPE("KDNDocUtil::GetCatiaLinks");
  KDN_CHECK_ASSERT(pDoc != NULL);
  KDN_CHECK_ASSERT(pCatiaLinkInfo != NULL);
  // The node list is optional. Clearing it here means that the early successful exits below hand
  // back an empty list and not an old one.
  if (pLinkedPdmNodes)
    pLinkedPdmNodes->RemoveAll();

  CATUnicodeString usDocType;
  HRESULT hr = GetDocumentType(pDoc, &usDocType);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetDocumentType");

  if (usDocType.Compare(usCATPROCESS) != 0) {
    // The session getters raise a missing setting as a CATIA error; it goes
    // back to the caller as the failure, the record unwritten.
    try {
      CATListValCATBaseUnknown_var Products, Resources;
      hr = DocLinksProcessChildren(pDoc, &Products,
                                                            &Resources);
      KDN_CHECK_HR(hr, "KDNProcessUtil::GetProcessChildren");
      CATUnicodeString usFileNames, usLinkTypes, usPdmFileClasses,
          usPdmFileKeys, usLinkSubClasses;
      // Products are handled before resources, and both append to the same strings, so product
      // links come first in the record. An empty relation setting leaves out that whole list.
      for (int iList = 0; iList < 2; iList++) {
        const bool bProducts = iList == 0;
        const CATUnicodeString usRelation =
            bProducts ? KDNPdmSessionUtil::GetCadProcessProductRelation()
                      : KDNPdmSessionUtil::GetCadProcessResourcesRelation();
        if (usRelation.IsNull())
          continue;
        const CATUnicodeString usLinkSubClass =
            bProducts ? KDNPdmSessionUtil::GetCadProcessProductLinkSubClass()
                      : KDNPdmSessionUtil::GetCadProcessResourcesLinkSubClass();
        // Both operands are lists of the same type, so the reference binds to the chosen list
        // itself and no copy is made.
        const CATListValCATBaseUnknown_var &Children =
            bProducts ? Products : Resources;
        for (int i = 1; i <= Children.Size(); i++) {
          const CATIProduct_var spIProductOnChild(Children[i]);
          if (!spIProductOnChild)
            continue;
          hr = AddLinkTypeForProcessChild(spIProductOnChild, usLinkSubClass,
                                          &usFileNames, &usLinkTypes,
                                          &usPdmFileClasses, &usPdmFileKeys,
                                          &usLinkSubClasses, pLinkedPdmNodes);
          KDN_CHECK_HR(hr, "AddLinkTypeForProcessChild");
        }
      }
      // SetData takes the link types before the file names, while AddLinkTypeForProcessChild takes
      // the file names first. All of them are plain strings, so the compiler would not notice a
      // swap.
      hr = pCatiaLinkInfo->SetData(usLinkTypes, usFileNames, usPdmFileClasses,
                                   usPdmFileKeys, usLinkSubClasses);
      KDN_CHECK_HR(hr, "pCatiaLinkInfo->SetData");
      KDN_RETURN_OK;
    } catch (CATError::ThrowSmartPtr &Thrown) {
      CATError *pError = Thrown.Get();
      KDN_TRACE("the links of the process cannot be read: '",
                pError ? pError->GetNLSMessage() : CATUnicodeString(), "'");
      // Without an error object there is nothing to pass on, so the failure is reported as a plain
      // E_FAIL.
      if (pError == NULL)
        return KDNErrorUtil::HResultFailedReturn(
            E_FAIL, "KDNProcessUtil::GetProcessChildren", __FILE__, __LINE__);
      // The error is handed on beyond this handler, while the caught smart pointer ends with it.
      // The extra reference keeps the object alive for the caller.
      pError->AddRef();
      KDN_RETURN_ERROR(pError);
    }
  }

  // This switch comes after the process branch, so it does not affect process documents. When it
  // is off, the call succeeds with the record untouched and the node list empty.
  if (!KDNSchemaUtil::UpdateCatiaLinksInPdm())
    KDN_RETURN_OK;

  hr = GetDocumentType(pDoc, &usDocType);
  KDN_CHECK_HR(hr, "GetDocumentType");
  // The pointed documents as CATIA reports them, read through the run-time
  // bound entries; the reading stops at a link whose path cannot be told.
  CATListValCATUnicodeString ListOfTypes, ListOfPaths;
  CATUnicodeString usUnreadLink;
  const KDNCatiaAPI CatiaApi;
  hr = CatiaApi.GetAllPointedTypeAndPath(pDoc, &ListOfTypes, &ListOfPaths,
                                         &usUnreadLink);
  KDN_CHECK_HR(hr, "CatiaApi.GetAllPointedTypeAndPath");
  if (!usUnreadLink.IsNull()) {
    // Reading stopped early: say so rather than send the document with only
    // a part of its links.
    const CATUnicodeString Params[2] = {pDoc->StorageName(), usUnreadLink};
    DocLinksWarn(
        "KDNMessageUtil.CatiaLinkPathNotKnown", Params, 2,
        "Not every CATIA link of '" + Params[0] +
            "' could be read: the full path of '" + usUnreadLink +
            "' is not known. The links from it on are not sent to PDM.");
  }

  KDN_TRACE("(before filter and fix) ->");
  if (KDNDebugUtil::IsTraceOn()) {
    KDNTraceUtil::PrintStringList(ListOfTypes);
    KDNTraceUtil::PrintStringList(ListOfPaths);
  }
  KDN_CHECK_ASSERT(ListOfTypes.Size() == ListOfPaths.Size());

  if (!bKeepProductStructureAndDesignTableLinks) {
    // Runs from the end so that a removal moves only items already visited. With
    // "ProductStructure", "DesignTable", "Design", item 3 stays, then items 2 and 1 go, and
    // "Design" is left at position 1. Types and paths lose the same position, which keeps them
    // paired.
    for (int i = ListOfTypes.Size(); i >= 1; i--) {
      if (ListOfTypes[i] != "ProductStructure" &&
          ListOfTypes[i] != "DesignTable")
        continue;
      ListOfTypes.RemovePosition(i);
      ListOfPaths.RemovePosition(i);
    }
  }

  CATUnicodeString usSaveAllLinksForDrawing;
  const unsigned char bSaveAllLinks =
      usDocType == "CATDrawing" &&
      KDNSchemaUtil::SettingExists("SaveAllLinksForDrawing",
                                   &usSaveAllLinksForDrawing) &&
      usSaveAllLinksForDrawing.Compare("true") != 0;
  if (!bSaveAllLinks) {
    // FixMmlApiError works on copies. If it fails at any point, its result is thrown away and the
    // lists as they stood before the call are used, so a failure costs the clean-up but no links.
    CATListValCATUnicodeString FixedTypes = ListOfTypes,
                               FixedPaths = ListOfPaths;
    hr = FixMmlApiError(&FixedTypes, &FixedPaths);
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("FixMmlApiError not done");
    } else {
      ListOfTypes = FixedTypes;
      ListOfPaths = FixedPaths;
    }
  }

  KDN_TRACE("(after filter and fix) ->");
  if (KDNDebugUtil::IsTraceOn()) {
    KDNTraceUtil::PrintStringList(ListOfTypes);
    KDNTraceUtil::PrintStringList(ListOfPaths);
  }
  KDN_CHECK_ASSERT(ListOfTypes.Size() == ListOfPaths.Size());
  // This exit lies before SetData, so a document without links leaves the record without any
  // joined strings.
  if (ListOfTypes.Size() == 0) {
    KDN_TRACE("no links to CATIA documents found.");
    KDN_RETURN_OK;
  }

  const CATUnicodeString usDrawingLinkSubClass =
      KDNPdmSessionUtil::GetDrawingLinkSubClass();
  const CATUnicodeString usGeometryLinkSubClass =
      KDNPdmSessionUtil::GetGeometryLinkSubClass();
  const unsigned char bUseAllTypes = KDNPdmSessionUtil::BooleanSettingValue(
      "UseAllCatiaLinkTypes", FALSE, TRUE);
  const unsigned char bOrigDrawing = KDNPdmSessionUtil::BooleanSettingValue(
      "UseOrigCatiaLinkTypeName-Drawing", FALSE, TRUE);
  const unsigned char bOrigReference = KDNPdmSessionUtil::BooleanSettingValue(
      "UseOrigCatiaLinkTypeName-Reference", FALSE, TRUE);
  KDN_TRACE("usDocType:'", usDocType, "', usDrawingLinkSubClass:'",
            usDrawingLinkSubClass, "', usGeometryLinkSubClass:'",
            usGeometryLinkSubClass, "', UseAllCatiaLinkTypes:",
            KDNTraceUtil::GetBooleanString(bUseAllTypes),
            ", UseOrigCatiaLinkTypeName-Drawing:",
            KDNTraceUtil::GetBooleanString(bOrigDrawing),
            ", UseOrigCatiaLinkTypeName-Reference:",
            KDNTraceUtil::GetBooleanString(bOrigReference));

  CATListValCATUnicodeString LinkTypesToReturn, FileNamesToReturn,
      PdmFileClassesToReturn, PdmFileKeysToReturn;
  // Each pass either adds one item to all four result lists or adds to none of them. A new skip
  // must therefore stand before the appends at the end of the loop, or the positions no longer
  // match.
  for (int j = 1; j <= ListOfTypes.Size(); j++) {
    // A copy, because the type may be renamed below; ListOfTypes[j] keeps the type as CATIA
    // reported it and is used again in the trace of the found object.
    CATUnicodeString usType = ListOfTypes[j];
    const CATUnicodeString usPath = ListOfPaths[j];
    if (usPath.IsNull()) {
      KDN_TRACE("[", j, "]: empty path, continuing");
      continue;
    }
    CATUnicodeString usFileName, usExtension, usPdmObjInfo;
    hr = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
    if (usFileName.IsNull()) {
      KDN_TRACE("[", j, "]: empty file name, continuing");
      continue;
    }
    hr = KDNFileUtil::GetFileExtensionFromFileName(usFileName, &usExtension);
    if (FAILED(hr) || usExtension.IsNull()) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("[", j, "]: no extension in '", usFileName, "', continuing");
      continue;
    }
    // Stands before the pair is recorded, so a link with such a name is missing from the pairs as
    // well as from the joined strings.
    if (!DocLinksJoinable(pDoc, usFileName))
      continue;
    KDN_TRACE("[", j, "]: type:'", usType, "', path:'", usPath,
              "', file name:'", usFileName, "', extension:'", usExtension,
              "'");

    bool bLegacy = false;
    if (usDocType == "CATDrawing" && usType == "Downstream") {
      bLegacy = true;
      KDN_TRACE("[", j, "]: is legacy supported drawing link");
      // The reported type survives only if both settings are on, or if the configured sub class is
      // empty or "-". With a sub class "DrawingOf" and only one of the two settings on,
      // "Downstream" becomes "DrawingOf".
      if ((!bUseAllTypes || !bOrigDrawing) && !usDrawingLinkSubClass.IsNull() &&
          usDrawingLinkSubClass != "-") {
        KDN_TRACE("[", j, "]: link type changed from 'Downstream' to '",
                  usDrawingLinkSubClass, "'");
        usType = usDrawingLinkSubClass;
      }
    }
    // Covers links from part to part only. A "Design" link from a CATPart to a CATProduct is not
    // legacy and depends on UseAllCatiaLinkTypes. The renaming follows the same rule as for
    // drawings, with the geometry sub class.
    if (usDocType == "CATPart" &&
        (usType == "Design" || usType == "Reference") &&
        usExtension == "CATPart") {
      bLegacy = true;
      KDN_TRACE("[", j, "]: is legacy supported reference link");
      if ((!bUseAllTypes || !bOrigReference) &&
          !usGeometryLinkSubClass.IsNull() && usGeometryLinkSubClass != "-") {
        KDN_TRACE("[", j, "]: link type changed from 'Design' to '",
                  usGeometryLinkSubClass, "'");
        usType = usGeometryLinkSubClass;
      }
    }
    // By default only the two legacy kinds go on. A "Downstream" link in a CATPart, for example,
    // ends here unless all link types are wanted, and leaves no pair in the record.
    if (!bLegacy && !bUseAllTypes) {
      KDN_TRACE("[", j, "]: link type '", usType,
                "' is not supported, continuing");
      continue;
    }

    // The pair holds the type after renaming and the full path, while the joined strings carry
    // only file names. Links skipped further down keep their pair, so there can be more pairs than
    // joined items.
    hr = pCatiaLinkInfo->AddLinkTypeAndFilePath(usType, usPath);
    KDN_CHECK_HR(hr, "pCatiaLinkInfo->AddLinkTypeAndFilePath");

    CATUnicodeString usReturnedFileName = usFileName, usPdmClass;
    // Serves only as a test of the extension. The class that is returned for the link is asked
    // from the PDM node later on, not taken from usPdmClass.
    hr = KDNPdmSessionUtil::CatDocTypeCatToPdm(
        usExtension, &usPdmClass, KDNPdmSessionUtil::UseBomPartStructure());
    if (FAILED(hr)) {
      KDNErrorUtil::ForgetError(hr);
      KDN_TRACE("[", j, "]: extension '", usExtension,
                "' is no CATIA document type of PDM (document type '",
                usDocType, "'), continuing");
      continue;
    }
    // The PDM file-object information exists only for a CATIA document type
    // of PDM: the pair of a link to another file is recorded above, its
    // entry is not returned.
    hr = KDNInfoUtil::GetPdmFileObjInfo(usFileName, &usPdmObjInfo);
    if (FAILED(hr)) {
      KDN_CHECK_HR_TRACE(hr, "KDNInfoUtil::GetPdmFileObjInfo");
      continue;
    }
    if (usPdmObjInfo.IsNull())
      continue;
    KDN_TRACE("[", j, "]: PDM file object info:'", usPdmObjInfo, "'");

    // Placeholders for a link whose PDM node is not found, so that each string still has an item
    // for it. If only the first of two links is found, the classes read "C1|-" and the keys
    // "K1|-".
    CATUnicodeString usClass = "-", usKey = "-";
    const bool bPartOrProduct =
        usExtension == usCATPART || usExtension == usCATPRODUCT;
    KDNIPdmNode_var spIPdmNodeOnLinkTargetFile =
        DocLinksRegistryFileNode(usFileName, usExtension, usPdmObjInfo);
    bool bLoaded = !!spIPdmNodeOnLinkTargetFile;
    // Second attempt, for parts and products the registry does not know: from the document in the
    // session to its root product, and from there to the PDM file node. Most failures on this way
    // are forgotten and leave the link with its placeholders.
    if (!bLoaded && bPartOrProduct) {
      CATDocument *pLinkedDoc = NULL;
      hr = CATDocumentServices::GetDocumentInSession(usPath, pLinkedDoc);
      if (FAILED(hr))
        KDNErrorUtil::ForgetError(hr);
      // A successful look-up may still give no document, so both the result and the pointer are
      // tested.
      if (SUCCEEDED(hr) && pLinkedDoc) {
        CATIProduct_var spIProductOnRoot;
        hr = GetDocumentRootProduct(*pLinkedDoc, &spIProductOnRoot);
        if (FAILED(hr))
          KDNErrorUtil::ForgetError(hr);
        if (SUCCEEDED(hr) && !!spIProductOnRoot) {
          const KDNILinkToKdn_var spLinkToKdn(spIProductOnRoot);
          KDN_CHECK_VAR(spLinkToKdn);
          CATBoolean bExists = FALSE;
          KDNIPdmNode_var spIPdmNodeOnFile;
          hr = spLinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile,
                                                   FALSE);
          KDN_CHECK_HR(hr, "spLinkToKdn->CatiaFilePdmNodeExists");
          // The flag and the handle must agree before the node is used; otherwise the link counts
          // as not loaded.
          if (bExists && !!spIPdmNodeOnFile) {
            CATUnicodeString usPdmFileName;
            hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile,
                                                      &usPdmFileName, TRUE);
            // A node whose PDM file name is empty is still the linked
            // file's node: the link keeps the name of its path.
            if (SUCCEEDED(hr)) {
              if (!usPdmFileName.IsNull())
                usReturnedFileName = usPdmFileName;
              spIPdmNodeOnLinkTargetFile = spIPdmNodeOnFile;
              bLoaded = true;
            } else {
              // If the name cannot be read, the node is not taken over: the link is still
              // returned, but with the name from its path and "-" for class and key.
              KDNErrorUtil::ForgetError(hr);
            }
          }
        }
      }
    }
    // The name may have been replaced by the one from PDM since the first test, so it is tested
    // again. This happens before the node is appended, so a rejected link leaves no node behind.
    if (bLoaded && !DocLinksJoinable(pDoc, usReturnedFileName))
      continue;
    if (bLoaded) {
      KDN_TRACE("[", j, "]: found PDM object ",
                KDNTraceUtil::GetNodeString(spIPdmNodeOnLinkTargetFile), " (",
                ListOfTypes[j], ")");
      // Only links with a known node add to this list, so its positions do not match the joined
      // strings. Three links with the second one unknown give three joined items but two nodes.
      if (pLinkedPdmNodes)
        pLinkedPdmNodes->Append(spIPdmNodeOnLinkTargetFile);
      const KDNINodeAttributes_var spINodeAttributesOnLinkTargetFile(
          spIPdmNodeOnLinkTargetFile);
      KDN_CHECK_VAR(spINodeAttributesOnLinkTargetFile);
      hr = spINodeAttributesOnLinkTargetFile->GetKey(&usKey);
      KDN_CHECK_HR(hr, "spINodeAttributesOnLinkTargetFile->GetKey");
      KDN_CHECK_VAR(spIPdmNodeOnLinkTargetFile);
      hr = spIPdmNodeOnLinkTargetFile->GetClassName(&usClass);
      KDN_CHECK_HR(hr, "spIPdmNodeOnLinkTargetFile->GetClassName");
    } else {
      KDN_TRACE("File named '", usFileName, "' is not loaded to CATIA session");
    }
    // The four appends belong together; they are what keeps the joined strings parallel.
    LinkTypesToReturn.Append(usType);
    FileNamesToReturn.Append(usReturnedFileName);
    PdmFileClassesToReturn.Append(usClass);
    PdmFileKeysToReturn.Append(usKey);
  }

  KDN_CHECK_ASSERT(LinkTypesToReturn.Size() == FileNamesToReturn.Size());
  KDN_CHECK_ASSERT(FileNamesToReturn.Size() == PdmFileClassesToReturn.Size());
  KDN_CHECK_ASSERT(PdmFileClassesToReturn.Size() == PdmFileKeysToReturn.Size());
  CATUnicodeString usLinkTypes, usFileNames, usPdmFileClasses, usPdmFileKeys;
  // Reached even if the loop skipped every link. The lists are then empty, but SetData is still
  // called, unlike in the exit for a document without links.
  hr = KDNStringUtil::ConvertListToString(LinkTypesToReturn, kDocLinksSeparator,
                                          &usLinkTypes);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  hr = KDNStringUtil::ConvertListToString(FileNamesToReturn, kDocLinksSeparator,
                                          &usFileNames);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  hr = KDNStringUtil::ConvertListToString(
      PdmFileClassesToReturn, kDocLinksSeparator, &usPdmFileClasses);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  hr = KDNStringUtil::ConvertListToString(PdmFileKeysToReturn,
                                          kDocLinksSeparator, &usPdmFileKeys);
  KDN_CHECK_HR(hr, "KDNStringUtil::ConvertListToString");
  // The link types are passed a second time as the sub classes, since a legacy type was already
  // replaced by its configured sub class. The process branch likewise gives each child the same
  // text for both.
  hr = pCatiaLinkInfo->SetData(usLinkTypes, usFileNames, usPdmFileClasses,
                               usPdmFileKeys, usLinkTypes);
  KDN_CHECK_HR(hr, "pCatiaLinkInfo->SetData");
  KDN_RETURN_OK;
}

// Adds one child as one item to each of the five strings, which the caller carries from call to
// call. A child without a PDM file node is still added, with empty class and key, whereas
// GetCatiaLinks writes "-" for pointed documents.
HRESULT KDNDocUtil::AddLinkTypeForProcessChild(
    const CATIProduct_var &spProductOnProcessChild,
    CATUnicodeString usLinkSubClass, CATUnicodeString *pusFileNamesToReturn,
    CATUnicodeString *pusLinkTypesToReturn,
    CATUnicodeString *pusPdmFileClassesToReturn,
    CATUnicodeString *pusPdmFileKeysToReturn,
    CATUnicodeString *pusLinkSubClassesToReturn,
    CATListValCATBaseUnknown_var *pLinkedPdmNodes) {
  KDN_DEBUG_SCOPE("KDNDocUtil::AddLinkTypeForProcessChild");
  KDN_CHECK_VAR(spProductOnProcessChild);
  KDN_CHECK_ASSERT(pusFileNamesToReturn);
  KDN_CHECK_ASSERT(pusLinkTypesToReturn);
  KDN_CHECK_ASSERT(pusPdmFileClassesToReturn);
  KDN_CHECK_ASSERT(pusPdmFileKeysToReturn);
  KDN_CHECK_ASSERT(pusLinkSubClassesToReturn);

  CATUnicodeString usFileName;
  HRESULT hr = KDNFileUtil::GetFileName(spProductOnProcessChild, &usFileName);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetFileName");
  const KDNILinkToKdn_var spLinkToKdn(spProductOnProcessChild);
  KDN_CHECK_VAR(spLinkToKdn);
  CATBoolean bExists = FALSE;
  KDNIPdmNode_var spIPdmNodeOnFile;
  hr = spLinkToKdn->CatiaFilePdmNodeExists(&bExists, &spIPdmNodeOnFile, FALSE);
  KDN_CHECK_HR(hr, "spLinkToKdn->CatiaFilePdmNodeExists");

  CATUnicodeString usClass, usKey;
  const bool bFileNode = bExists && !!spIPdmNodeOnFile;
  if (bFileNode) {
    CATUnicodeString usPdmFileName;
    // The PDM name replaces the file name of the product only if it can be read and is not empty.
    // Unlike in GetCatiaLinks, a failure here does not discard the node: its key and class are
    // still used.
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnFile, &usPdmFileName,
                                              TRUE);
    if (SUCCEEDED(hr) && !usPdmFileName.IsNull())
      usFileName = usPdmFileName;
    else
      KDNErrorUtil::ForgetError(hr);
  }
  // A name that cannot be joined would shift every later item.
  if (!DocLinksJoinable(NULL, usFileName))
    KDN_RETURN_OK;
  // Kept apart from the block above because the name has to be final and accepted first. A child
  // refused for its name then adds neither a node nor an item.
  if (bFileNode) {
    if (pLinkedPdmNodes)
      pLinkedPdmNodes->Append(spIPdmNodeOnFile);
    const KDNINodeAttributes_var spINodeAttributesOnLinkTargetFile(
        spIPdmNodeOnFile);
    KDN_CHECK_VAR(spINodeAttributesOnLinkTargetFile);
    hr = spINodeAttributesOnLinkTargetFile->GetKey(&usKey);
    KDN_CHECK_HR(hr, "spINodeAttributesOnLinkTargetFile->GetKey");
    hr = spIPdmNodeOnFile->GetClassName(&usClass);
    KDN_CHECK_HR(hr, "spIPdmNodeOnLinkTargetFile->GetClassName");
  }

  // The file names decide for all five strings, because class and key may be empty. The test has
  // to come before the new name is appended. After "A.CATProduct" of class "C1", a child
  // "B.CATPart" without a node gives "A.CATProduct|B.CATPart" and the classes "C1|", so the empty
  // item keeps its place.
  if (!pusFileNamesToReturn->IsNull()) {
    *pusLinkTypesToReturn += kDocLinksSeparator;
    *pusFileNamesToReturn += kDocLinksSeparator;
    *pusPdmFileClassesToReturn += kDocLinksSeparator;
    *pusPdmFileKeysToReturn += kDocLinksSeparator;
    *pusLinkSubClassesToReturn += kDocLinksSeparator;
  }
  *pusLinkTypesToReturn += usLinkSubClass;
  *pusFileNamesToReturn += usFileName;
  *pusPdmFileClassesToReturn += usClass;
  *pusPdmFileKeysToReturn += usKey;
  *pusLinkSubClassesToReturn += usLinkSubClass;
  KDN_RETURN_OK;
}

// Removes "Downstream" links to files that are themselves children of another listed document. If
// "Asm.CATProduct" and "Bolt.CATPart" are both listed as "Downstream" and the bolt is a child of
// the assembly, only the assembly stays. Files are matched by name without folder, and both lists
// are changed in place.
HRESULT KDNDocUtil::FixMmlApiError(CATListValCATUnicodeString *pListOfTypes,
                                   CATListValCATUnicodeString *pListOfPaths) {
  KDN_DEBUG_SCOPE("KDNDocUtil::FixMmlApiError");
  KDN_CHECK_ASSERT(pListOfTypes != NULL);
  KDN_CHECK_ASSERT(pListOfPaths != NULL);
  const int Size = pListOfTypes->Size();
  KDN_CHECK_ASSERT(pListOfPaths->Size() == Size);
  // A single link has no other listed document it could be a child of.
  if (Size <= 1)
    KDN_RETURN_OK;

  // Two copies of the names with different roles: the first stays in step with types and paths,
  // the second shrinks to the names that are no one's child.
  CATListValCATUnicodeString OriginalListOfFileNames, RemainingListOfFileNames;
  for (int i = 1; i <= Size; i++) {
    CATUnicodeString usFileName;
    const HRESULT hr =
        KDNFileUtil::GetFileNameFromPathString((*pListOfPaths)[i], &usFileName);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileNameFromPathString");
    OriginalListOfFileNames.Append(usFileName);
    RemainingListOfFileNames.Append(usFileName);
  }
  for (int j = 1; j <= Size; j++) {
    CATListValCATUnicodeString ChildFileNames;
    // All child lists are read before anything is removed from the caller's lists, so a failure
    // here leaves them as they were.
    const HRESULT hr =
        GetAllChildDocFileNames((*pListOfPaths)[j], &ChildFileNames);
    KDN_CHECK_HR(hr, "KDNDocUtil::GetAllChildDocFileNames");
    KDN_TRACE("[", (*pListOfPaths)[j], "] has child documents:");
    if (KDNDebugUtil::IsTraceOn())
      KDNTraceUtil::PrintStringList(ChildFileNames);
    for (int k = 1; k <= ChildFileNames.Size(); k++) {
      // Positions count from 1, so a value above 0 means found. Each child name takes out one
      // entry only: a file listed twice but named once as a child still has an entry left, and
      // both of its links stay.
      const int Position = RemainingListOfFileNames.Locate(ChildFileNames[k]);
      if (Position > 0)
        RemainingListOfFileNames.RemovePosition(Position);
    }
  }
  KDN_TRACE("KDNDocUtil::FixMmlApiError -> remaining root file names:");
  if (KDNDebugUtil::IsTraceOn())
    KDNTraceUtil::PrintStringList(RemainingListOfFileNames);
  // The loop header does not advance k, because after a removal the next item has moved to the
  // same position. If item 2 of 3 goes, the old item 3 is examined next as item 2.
  for (int k = 1; k <= OriginalListOfFileNames.Size();) {
    // Both conditions are needed: a child file linked with another type, such as "Design", is
    // kept.
    if (RemainingListOfFileNames.Locate(OriginalListOfFileNames[k]) <= 0 &&
        (*pListOfTypes)[k] == "Downstream") {
      KDN_TRACE(" -> removing [", (*pListOfPaths)[k], "] / [",
                (*pListOfTypes)[k], "]");
      // All three lists must lose the same position, or the next test would pair a name with the
      // type of another link.
      OriginalListOfFileNames.RemovePosition(k);
      pListOfTypes->RemovePosition(k);
      pListOfPaths->RemovePosition(k);
      continue;
    }
    k++;
  }
  KDN_RETURN_OK;
}

// Does the reverse of FixMmlApiError: it adds the children of the first listed document as if they
// were links of their own. One "Downstream" link to an assembly with two children becomes three
// "Downstream" links. Only the first link is expanded.
HRESULT
KDNDocUtil::SimulateMmlApiError(CATListValCATUnicodeString *pListOfTypes,
                                CATListValCATUnicodeString *pListOfPaths) {
  KDN_DEBUG_SCOPE("KDNDocUtil::SimulateMmlApiError");
  KDN_CHECK_ASSERT(pListOfTypes != NULL);
  KDN_CHECK_ASSERT(pListOfPaths != NULL);
  const int Size = pListOfTypes->Size();
  KDN_CHECK_ASSERT(pListOfPaths->Size() == Size);
  if (pListOfPaths->Size() == 0) {
    KDN_TRACE("no path, nothing to simulate");
    KDN_RETURN_OK;
  }
  // Copies and not references, because the lists grow in the loop below and their items may move
  // in memory.
  const CATUnicodeString usFirstPath = (*pListOfPaths)[1];
  const CATUnicodeString usFirstType = (*pListOfTypes)[1];
  CATListValCATUnicodeString ChildFileNames;
  HRESULT hr = GetAllChildDocFileNames(usFirstPath, &ChildFileNames);
  KDN_CHECK_HR(hr, "KDNDocUtil::GetAllChildDocFileNames");
  if (ChildFileNames.Size() == 0)
    KDN_RETURN_OK;
  // The children are known by file name only, so each path is built with the folder of the first
  // document; whether a file exists there is not checked.
  CATUnicodeString usFolder;
  hr = KDNFileUtil::GetDirPathFromPathString(usFirstPath, &usFolder);
  KDN_CHECK_HR(hr, "KDNFileUtil::GetDirPathFromPathString");
  for (int i = 1; i <= ChildFileNames.Size(); i++) {
    CATUnicodeString usChildPath;
    hr = KDNFileUtil::MakePath(usFolder, ChildFileNames[i], &usChildPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::MakePath");
    // Type and path are appended only after the path was built, so the two lists grow together and
    // keep equal length.
    pListOfTypes->Append(usFirstType);
    pListOfPaths->Append(usChildPath);
  }
  KDN_RETURN_OK;
}
