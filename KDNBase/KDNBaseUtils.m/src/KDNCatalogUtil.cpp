// Catalog documents and the PDM: descriptions, identifiers, placeholders,
// identifier updates and referenced file names.

#include "KDNCatalogUtil.h"

#include "CATDocument.h"
#include "CATICatalogChapterFactory.h"
#include "CATIDocId.h"
#include "CATIProduct.h"
#include "CATInit.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATPathUtil.h"
#include "CATListPtrCATDocument.h"
#include "CATSession.h"
#include "CATSessionServices.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNFileUtil.h"
#include "KDNHashTableCatBaseUnknownValue.h"
#include "KDNHashTableUtil.h"
#include "KDNICommunicationServices.h"
#include "KDNILinkToKdn.h"
#include "KDNINodeAttributes.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIRepNode.h"
#include "KDNInfoUtil.h"
#include "KDNLoadManager.h"
#include "KDNPdmGraphUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNSchemaUtil.h"

namespace {

// The catalog settings of the session, read on every call.
struct KDNCtlSettings {
  unsigned char bBom = FALSE;
  // Floating content is identified by part number, fixed content by PDM key.
  // UpdateCatalogDescriptions writes the identifiers by this rule, and the queries and look-ups
  // read them by the same rule, so all of them have to change together.
  unsigned char bFloating = FALSE;
  CATUnicodeString usPartKeyword;
  // May stay empty with a BOM part structure; the CAD identifiers are then neither read nor
  // written.
  CATUnicodeString usCadKeyword;
  // CAD identifiers are read without a BOM part structure, or with one when
  // the CAD identifier keyword is named.
  bool ReadsCad() const { return !bBom || usCadKeyword.GetLengthInChar() > 0; }
};

// Fills the settings for one call of a public method. A failed read ends it with the error, so the
// callers do not go on with half the settings. Floating content needs the exact text "true":
// "True" or an empty value counts as off.
HRESULT KDNCtlReadSettings(KDNCtlSettings& Settings) {
  KDN_DEBUG_SCOPE("KDNCatalogUtil::ReadSettings");
  Settings.bBom = KDNPdmSessionUtil::UseBomPartStructure();
  CATUnicodeString usFloating;
  HRESULT hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("UseFloatingCatalogContent", &usFloating, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  Settings.bFloating = usFloating == "true" ? TRUE : FALSE;
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CatalogPartIdentifier", &Settings.usPartKeyword, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute("CatalogCadIdentifier", &Settings.usCadKeyword, TRUE);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDN_RETURN_OK;
}

// A keyword value; one that cannot be read counts as empty.
CATUnicodeString KDNCtlValue(const CATICatalogDescription_var& spDescription, const CATUnicodeString& usKeyword) {
  CATUnicodeString usValue;
  // The keyword name is tested first, so a description is not asked for a nameless keyword.
  // Callers see the same empty text for a missing keyword name, an unreadable value and an empty
  // value, and treat all three as no identifier.
  if (usKeyword.GetLengthInChar() == 0 || FAILED(spDescription->GetValueAsString(usKeyword, usValue)))
    return CATUnicodeString();
  return usValue;
}

// The identifier rule: calls iOnPart / iOnCad for the one identifier of each
// usable description.
template <class OnPart, class OnCad>
HRESULT KDNCtlCollect(const CATListValCATICatalogDescription_var& Descriptions, const KDNCtlSettings& Settings,
                      OnPart iOnPart, OnCad iOnCad) {
  // Example with a BOM part structure and a named CAD keyword: CAD "C1" and part "P1" call
  // iOnPart("P1") alone; "C1" without a part calls iOnCad("C1"). Without a BOM part structure
  // iOnPart is not called, and with one but no CAD keyword iOnCad is not called. A callback that
  // fails ends the walk with its error, after the earlier descriptions were already handed over.
  KDN_DEBUG_SCOPE("KDNCatalogUtil::GetLinkedObjectIdentifiersFromCatalog");
  for (int i = 1; i <= Descriptions.Size(); ++i) {
    const CATICatalogDescription_var spDescription = Descriptions[i];
    if (!spDescription) continue;
    CATUnicodeString usCad, usPart;
    if (Settings.ReadsCad()) {
      usCad = KDNCtlValue(spDescription, Settings.usCadKeyword);
      // Where CAD identifiers are read, an empty one leaves the description out altogether, even
      // if it names a part.
      if (usCad.GetLengthInChar() == 0) continue;
    }
    if (Settings.bBom) {
      usPart = KDNCtlValue(spDescription, Settings.usPartKeyword);
      if (usPart.GetLengthInChar() > 0) {
        HRESULT hr = iOnPart(usPart, spDescription);
        KDN_CHECK_HR(hr, "KDNCatalogUtil::AddPartIdentifier");
      }
    }
    if (Settings.ReadsCad() && usPart.GetLengthInChar() == 0) {
      HRESULT hr = iOnCad(usCad, spDescription);
      KDN_CHECK_HR(hr, "KDNCatalogUtil::AddCadIdentifier");
    }
  }
  KDN_RETURN_OK;
}

// A table of objects by key, emptied (values deleted) when it goes.
class KDNCtlTable {
 public:
  KDNCtlTable()
      : m_Table(KDNHashTableCatBaseUnknownValue::Hash, KDNHashTableCatBaseUnknownValue::Compare,
                KDNHashTableUtil::GetHashTableSize(KDN_HTSIZE_LARGE)) {}
  // Covers the early error returns of the callers, which leave without calling Empty; on a table
  // already emptied it finds nothing to delete.
  ~KDNCtlTable() { (void)KDNHashTableUtil::RemoveAll(&m_Table, 1); }
  // Inserts, the last insertion for a key winning.
  HRESULT Put(const CATUnicodeString& usKey, const CATBaseUnknown_var& spValue) {
    KDNHashTableCatBaseUnknownValue* pValue = new KDNHashTableCatBaseUnknownValue(usKey, spValue);
    // On success the table owns the value object and deletes it later; on failure it did not take
    // it, so it is deleted here.
    const HRESULT hr = KDNHashTableUtil::Insert(pValue, &m_Table, 1, 0);
    if (FAILED(hr)) delete pValue;
    return hr;
  }
  // The value of the key (null when absent).
  CATBaseUnknown_var Get(const CATUnicodeString& usKey) const {
    KDNHashTableValue* pValue = NULL;
    // A failed look-up and an absent key give the same null here; Lookup is for a caller that has
    // to trace the failure.
    if (FAILED(KDNHashTableUtil::Find(usKey, &m_Table, &pValue, 0)) || !pValue) return CATBaseUnknown_var();
    const KDNHashTableCatBaseUnknownValue* pObject = dynamic_cast<const KDNHashTableCatBaseUnknownValue*>(pValue);
    return pObject ? pObject->GetValue() : CATBaseUnknown_var();
  }
  // The value of the key, or the failure of the look-up (a plain failure
  // when the key is absent).
  HRESULT Lookup(const CATUnicodeString& usKey, CATBaseUnknown_var* pspValue) const {
    *pspValue = CATBaseUnknown_var();
    KDNHashTableValue* pValue = NULL;
    const HRESULT hr = KDNHashTableUtil::Find(usKey, &m_Table, &pValue, 0);
    if (FAILED(hr)) return hr;
    const KDNHashTableCatBaseUnknownValue* pObject = dynamic_cast<const KDNHashTableCatBaseUnknownValue*>(pValue);
    if (pObject) *pspValue = pObject->GetValue();
    return S_OK;
  }
  HRESULT Drop(const CATUnicodeString& usKey) { return KDNHashTableUtil::Remove(usKey, &m_Table, 1); }
  HRESULT Empty() { return KDNHashTableUtil::RemoveAll(&m_Table, 1); }
  // The keys in iteration order.
  void Keys(CATListValCATUnicodeString& oKeys) const {
    // Appends without emptying oKeys, which lets a caller gather several tables in one list.
    int position = 0;
    while (KDNHashTableValue* pValue = m_Table.Next(position)) oKeys.Append(pValue->GetKey());
  }

 private:
  CATHashTabKDNHashTableCatBaseUnknownValue m_Table;
};

// The CATIA file name a description refers to when it is a CATPart ("" for
// none or another type).
CATUnicodeString KDNCtlCatPartFileName(const CATICatalogDescription_var& spDescription) {
  KDN_DEBUG_SCOPE("KDNCatalogUtil::CatPartFileName");
  CATIDocId* pDocId = NULL;
  if (FAILED(spDescription->GetDocumentId(pDocId)) || !pDocId) return CATUnicodeString();
  CATUnicodeString usType, usPath, usFileName;
  pDocId->GetType(usType);
  pDocId->GetIdentifier(usPath);
  pDocId->Release();
  if (!(usType == "CATPart")) return CATUnicodeString();
  // The bare file name is what descriptions, PDM files and open documents are matched by, so the
  // folder in the stored path does not matter.
  const HRESULT hr = KDNFileUtil::GetFileNameFromPathString(usPath, &usFileName);
  KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::GetFileNameFromPathString");
  return SUCCEEDED(hr) ? usFileName : CATUnicodeString();
}

// Puts each part relation into Relations under the PDM key of its model (its
// right object).
HRESULT KDNCtlRelationsByModel(const CATListValCATBaseUnknown_var& RelNodes, KDNCtlTable& Relations) {
  // Lets a caller step from a file to its part: the key is the right-hand model, and the part is
  // then the left object of the stored relation. If relations P1-M1 and P2-M1 are both listed, M1
  // ends with the later one, since Put replaces. A node that is no relation, or a relation without
  // a right object, stops the method.
  HRESULT hr = S_OK;
  for (int i = 1; i <= RelNodes.Size(); ++i) {
    const KDNIPdmRelNode_var spIPdmRelNode(RelNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spRight;
    hr = spIPdmRelNode->GetRightObject(&spRight);
    KDN_CHECK_HR(hr, "spIPdmRelNode->GetRightObject");
    KDN_CHECK_VAR(spRight);
    hr = Relations.Put(spRight->GetPdmKey(), RelNodes[i]);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  KDN_RETURN_OK;
}

// The PDM node of a file found by a query, and its CATIA file name.
HRESULT KDNCtlFileOfRepNode(const CATBaseUnknown_var& spFileRepNode, KDNIPdmNode_var* pspIPdmNode,
                            CATUnicodeString* pusFileName) {
  const KDNIRepNode_var spIRepNode(spFileRepNode);
  KDN_CHECK_VAR(spIRepNode);
  HRESULT hr = spIRepNode->GetPdmNode(pspIPdmNode, TRUE, NULL);
  KDN_CHECK_HR(hr, "spIRepNode->GetPdmNode");
  hr = KDNInfoUtil::GetCatiaFileNameFromPdm(*pspIPdmNode, pusFileName, TRUE);
  KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
  KDN_RETURN_OK;
}

}  // namespace

// ---- descriptions and identifiers ----

HRESULT KDNCatalogUtil::GetDescriptionsFromCatalogDocument(CATDocument*& pCatalogDocument,
                                                           CATListValCATICatalogDescription_var* pDescriptions) {
  // Walks the chapters and their descriptions and appends the usable ones, so entries already in
  // pDescriptions stay. A catalog without chapters, or a chapter without descriptions, adds
  // nothing and still succeeds.
  KDN_DEBUG_SCOPE("KDNCatalogUtil::GetDescriptionsFromCatalogDocument");
  KDN_CHECK_ASSERT(pCatalogDocument != NULL);
  KDN_CHECK_ASSERT(pDescriptions != NULL);
  CATInit* pInit = NULL;
  HRESULT hr = pCatalogDocument->QueryInterface(IID_CATInit, reinterpret_cast<void**>(&pInit));
  KDN_CHECK_HR(hr, "pCatalogDocument->QueryInterface(IID_CATInit)");
  KDN_CHECK_ASSERT(pInit != NULL);
  const CATICatalogChapterFactory_var spFactory(pInit->GetRootContainer("CATICatalogChapterFactory"));
  pInit->Release();
  KDN_CHECK_ASSERT(!!spFactory);
  CATListValCATICatalogChapter_var* pChapters = spFactory->ListChapters();
  const bool bTrace = KDNDebugUtil::IsTraceOn();
  // Both list pointers may be null, which the loop conditions cover; the lists belong to this
  // method once returned and are deleted after their loops.
  for (int i = 1; pChapters && i <= pChapters->Size(); ++i) {
    const CATICatalogChapter_var spChapter = (*pChapters)[i];
    if (!spChapter) continue;
    if (bTrace) KDN_TRACE("Chapter: ", spChapter->GetChapterName());
    CATListValCATICatalogDescription_var* pChapterDescriptions = spChapter->ListDescriptions();
    for (int j = 1; pChapterDescriptions && j <= pChapterDescriptions->Size(); ++j) {
      const CATICatalogDescription_var spDescription = (*pChapterDescriptions)[j];
      // Excluded descriptions stop here, so they get no placeholder, no identifier update and no
      // new file name from lists built by this method.
      if (!spDescription || spDescription->IsExcluded()) continue;
      if (bTrace) KDN_TRACE("Description: ", spDescription->GetName());
      pDescriptions->Append(spDescription);
    }
    delete pChapterDescriptions;
  }
  delete pChapters;
  KDN_RETURN_OK;
}

// Runs the identifier rule of KDNCtlCollect and appends the results in description order. One
// description adds to one list at most, and an identifier named by several descriptions is listed
// several times. Neither list is emptied first.
HRESULT KDNCatalogUtil::GetLinkedObjectIdentifiersFromCatalog(const CATListValCATICatalogDescription_var& Descriptions,
                                                              CATListValCATUnicodeString* pPartIdentifiers,
                                                              CATListValCATUnicodeString* pCadIdentifiers) {
  KDN_DEBUG_SCOPE("KDNCatalogUtil::GetLinkedObjectIdentifiersFromCatalog");
  KDN_CHECK_ASSERT(pPartIdentifiers != NULL);
  KDN_CHECK_ASSERT(pCadIdentifiers != NULL);
  KDNCtlSettings Settings;
  HRESULT hr = KDNCtlReadSettings(Settings);
  KDN_CHECK_HR(hr, "KDNCatalogUtil::ReadSettings");
  hr = KDNCtlCollect(
      Descriptions, Settings,
      [&](const CATUnicodeString& usId, const CATICatalogDescription_var&) {
        pPartIdentifiers->Append(usId);
        return S_OK;
      },
      [&](const CATUnicodeString& usId, const CATICatalogDescription_var&) {
        pCadIdentifiers->Append(usId);
        return S_OK;
      });
  KDN_CHECK_HR(hr, "KDNCatalogUtil::CollectIdentifiers");
  KDN_RETURN_OK;
}

// ---- placeholders ----

HRESULT KDNCatalogUtil::CreateCATPartPlaceholdersForCatalog(const CATListValCATICatalogDescription_var& Descriptions) {
  // Gathers the PDM files the catalog names, files them by CATIA file name, then goes through the
  // descriptions: a CATPart found there is entered in g_KDNLoadManager, and if its file is missing
  // from the exchange folder, a backup is put back, a download is queued or a placeholder is made.
  // The descriptions themselves are not changed.
  KDN_DEBUG_SCOPE("KDNCatalogUtil::CreateCATPartPlaceholdersForCatalog");
  KDNCtlSettings Settings;
  HRESULT hr = KDNCtlReadSettings(Settings);
  KDN_CHECK_HR(hr, "KDNCatalogUtil::ReadSettings");
  CATListValCATUnicodeString PartIds, CadIds;
  hr = GetLinkedObjectIdentifiersFromCatalog(Descriptions, &PartIds, &CadIds);
  KDN_CHECK_HR(hr, "KDNCatalogUtil::GetLinkedObjectIdentifiersFromCatalog");
  CATUnicodeString usBaseClass;
  hr = KDNPdmSessionUtil::GetCatiaFileBaseClass(&usBaseClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileBaseClass");

  CATListValCATBaseUnknown_var FileRepNodes;
  if (CadIds.Size() > 0) {
    hr = KDNCommUtil::QueryForFilePdmObjects(CadIds, &FileRepNodes, Settings.bFloating ? "" : "id");
    KDN_CHECK_HR(hr, "KDNCommUtil::QueryForFilePdmObjects");
  }
  const bool bParts = Settings.bBom && PartIds.Size() > 0;
  CATListValCATBaseUnknown_var PartNodes, ModelNodes, RelNodes;
  KDNCtlTable Relations;
  if (bParts) {
    CATUnicodeString usPartClass;
    hr = KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_PDMPARTCLASS, &usPartClass, TRUE);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttrValue");
    // The attribute has to fit the kind of identifier in PartIds: part numbers for floating
    // content, PDM keys otherwise.
    hr = KDNCommUtil::QueryForPartPdmObjects(
        PartIds, &PartNodes, Settings.bFloating ? KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue() : "id");
    KDN_CHECK_HR(hr, "KDNCommUtil::QueryForPartPdmObjects");
    // The relations are fetched along with the models because the part number of a file is read
    // from its part further down.
    hr = KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(PartNodes, &ModelNodes, TRUE, TRUE, NULL, &RelNodes, NULL);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm");
    hr = KDNCtlRelationsByModel(RelNodes, Relations);
    if (FAILED(hr)) return hr;
  }
  for (int i = 1; i <= PartNodes.Size(); ++i) {
    hr = g_KDNLoadManager.AddPartPdmItem(KDNIPdmNode_var(PartNodes[i]));
    KDN_CHECK_HR(hr, "g_KDNLoadManager.AddPartPdmItem");
  }

  KDNCtlTable Files;
  for (int i = 1; i <= FileRepNodes.Size(); ++i) {
    KDNIPdmNode_var spIPdmNode;
    CATUnicodeString usFileName;
    hr = KDNCtlFileOfRepNode(FileRepNodes[i], &spIPdmNode, &usFileName);
    if (FAILED(hr)) return hr;
    hr = Files.Put(usFileName, spIPdmNode);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }
  // Entered after the CAD files, so when a CAD file and a model share a file name, the model is
  // the one the descriptions get.
  for (int i = 1; i <= ModelNodes.Size(); ++i) {
    const KDNIPdmNode_var spIPdmNodeOnModel(ModelNodes[i]);
    KDN_CHECK_VAR(spIPdmNodeOnModel);
    CATUnicodeString usFileName;
    hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnModel, &usFileName, TRUE);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
    hr = Files.Put(usFileName, spIPdmNodeOnModel);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }

  CATUnicodeString usDownload;
  const unsigned char bDownload = KDNSchemaUtil::SettingExists("DownloadCatalogContent", &usDownload) &&
                                  usDownload == "true";
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue();
  const bool bTrace = KDNDebugUtil::IsTraceOn();
  CATListValCATBaseUnknown_var ToDownload;
  for (int i = 1; i <= Descriptions.Size(); ++i) {
    const CATICatalogDescription_var spDescription = Descriptions[i];
    if (!spDescription) continue;
    const CATUnicodeString usFileName = KDNCtlCatPartFileName(spDescription);
    if (usFileName.GetLengthInChar() == 0) continue;
    const KDNIPdmNode_var spIPdmNodeOnFile(Files.Get(usFileName));
    if (!spIPdmNodeOnFile) {
      if (bTrace) KDN_TRACE(usFileName, " not found in Aras");
      continue;
    }
    CATUnicodeString usPartNumber;
    KDNIPdmRelNode_var spIPdmRelNode;
    if (bParts) {
      // A file without a part relation takes its part number from itself.
      CATBaseUnknown_var spRelation;
      // Lookup rather than Get, so that a failure is traced; it does not end the method, because
      // the file can still give a part number.
      const HRESULT hrLookup = Relations.Lookup(spIPdmNodeOnFile->GetPdmKey(), &spRelation);
      KDN_CHECK_HR_TRACE_FORGET(hrLookup, "KDNHashTableUtil::Find");
      if (!!spRelation) {
        spIPdmRelNode = spRelation;
        KDN_CHECK_VAR(spIPdmRelNode);
      }
    }
    // The part's own number goes first where a relation leads to a part, and the file's number is
    // the substitute.
    if (!!spIPdmRelNode) {
      KDNIPdmObjNode_var spPart;
      hr = spIPdmRelNode->GetLeftObject(&spPart);
      KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftObject");
      const KDNINodeAttributes_var spIPartAttributes(spPart);
      KDN_CHECK_VAR(spIPartAttributes);
      // Tested at the point of use: a missing attribute setting is an error for files with a part
      // relation, while a catalog without such files passes.
      if (usPartNumberAttr.GetLengthInChar() == 0)
        return KDNPdmSessionUtil::SessionSettingMissingReturn(KDNPdmSessionUtil::GetCatiaPartNumberAttribute(), 1);
      hr = spIPartAttributes->GetStringAttributeValue(usPartNumberAttr, &usPartNumber, FALSE, FALSE);
      KDN_CHECK_HR(hr, "spIPartAttributes->GetStringAttributeValue");
    } else {
      hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spIPdmNodeOnFile, &usPartNumber, FALSE, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
    }
    // Comes before the existence test, so a file already in the exchange folder is registered too.
    hr = g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnFile, NULL, usPartNumber, NULL_var, NULL);
    KDN_CHECK_HR(hr, "g_KDNLoadManager.AddCatiaFilePdmItem");

    CATUnicodeString usPdmKey, usFileObjectId, usExMapPath;
    hr = KDNFileUtil::GetFileClientData(spIPdmNodeOnFile, &usPdmKey, &usFileObjectId, &usExMapPath);
    KDN_CHECK_HR(hr, "KDNFileUtil::GetFileClientData");
    unsigned char bExists = FALSE;
    hr = KDNFileUtil::FileExists(usExMapPath, &bExists);
    KDN_CHECK_HR(hr, "KDNFileUtil::FileExists");
    if (bExists) continue;

    CATUnicodeString usPdmDate;
    hr = KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNodeOnFile, &usPdmDate);
    KDN_CHECK_HR(hr, "KDNInfoUtil::GetLastModificationDateFromPdm");
    const CATUnicodeString usBackupName = CATUnicodeString("KDNBACKUP_") + usFileName;
    unsigned char bBackupExists = FALSE;
    if (CATIsSinglePathComponent(usBackupName) &&
        SUCCEEDED(KDNFileUtil::FileExistsInExMap(usBackupName, &bBackupExists)) && bBackupExists) {
      CATUnicodeString usBackupPath, usBackupTime, usPdmClientTime;
      long long clientTime = 0;
      // The PDM date is turned into the client form because it is compared as text with the time
      // read from the backup file. The two texts must be equal; a backup that is older or newer in
      // that form is not used.
      hr = KDNFileUtil::ConvertTimestampPdmToClient(usPdmDate, &clientTime, &usPdmClientTime);
      KDN_CHECK_HR(hr, "KDNFileUtil::ConvertTimestampPdmToClient");
      if (SUCCEEDED(KDNFileUtil::CreateExMapFilePath(usBackupName, &usBackupPath)) &&
          SUCCEEDED(KDNFileUtil::GetLastModificationFromFile(usBackupPath, &usBackupTime)) &&
          usBackupTime == usPdmClientTime) {
        // The backup is the PDM's version: put back, unless the rename fails
        // (then the file is fetched or replaced as any missing one).
        const HRESULT hrRename = KDNFileUtil::RenameFileInExMap(usBackupName, usFileName, FALSE);
        KDN_CHECK_HR_TRACE(hrRename, "KDNFileUtil::RenameFileInExMap");
        // Existence is asked again after the rename, and just a file now found at usExMapPath ends
        // the work for this description; otherwise it falls through to download or placeholder.
        if (SUCCEEDED(hrRename) && SUCCEEDED(KDNFileUtil::FileExists(usExMapPath, &bExists)) && bExists) continue;
      }
    }
    if (bDownload) {
      ToDownload.Append(CATBaseUnknown_var(spIPdmNodeOnFile));
    } else {
      hr = KDNFileUtil::MakePlaceholderFile(usExMapPath, usPdmKey, usFileObjectId, usPdmDate);
      KDN_CHECK_HR(hr, "KDNFileUtil::MakePlaceholderFile");
    }
  }

  if (bDownload) {
    KDNICommunicationServices_var spComm;
    hr = KDNCommUtil::GetCommComponent(&spComm);
    // Without a communication component the download is left out and the error dropped; the method
    // still goes on to its end.
    if (SUCCEEDED(hr) && !!spComm) {
      CATListValCATUnicodeString AddKeys, AddInfos, AddPaths;
      hr = spComm->DownloadWithClientFileTransceiver(&ToDownload, NULL, NULL, AddKeys, AddInfos, AddPaths, NULL);
      KDN_CHECK_HR(hr, "spComm->DownloadWithClientFileTransceiver");
      for (int i = 1; i <= ToDownload.Size(); ++i) {
        const KDNIPdmNode_var spIPdmNode(ToDownload[i]);
        if (!spIPdmNode) continue;
        CATUnicodeString usFileName, usPdmDate, usPath;
        hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNode, &usFileName, TRUE);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
        hr = KDNInfoUtil::GetLastModificationDateFromPdm(spIPdmNode, &usPdmDate);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetLastModificationDateFromPdm");
        hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
        if (SUCCEEDED(hr)) hr = KDNFileUtil::SetTimestampOnFile(usPath, usPdmDate);
        KDN_CHECK_HR_TRACE(hr, "KDNFileUtil::SetTimestampOnFile");
      }
    } else {
      KDNErrorUtil::ForgetError(hr);
    }
    hr = KDNFileUtil::RemovePrefixFromFilesInExMap();
    KDN_CHECK_HR(hr, "KDNFileUtil::RemovePrefixFromFilesInExMap");
  }
  // The tables would also be emptied by their destructors; emptying them here lets a failure reach
  // the caller.
  hr = Relations.Empty();
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  hr = Files.Empty();
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  KDN_RETURN_OK;
}

// ---- identifier update ----

HRESULT KDNCatalogUtil::UpdateCatalogDescriptions(CATDocument*& pCatalogDocument) {
  // Brings the identifiers in the catalog in line with the PDM. The way goes from the
  // description's file name to the open document of that name, from its root product to the
  // corresponding PDM part and file, and from those to the values written. A description whose
  // CATPart is not open in the session keeps its values.
  KDN_DEBUG_SCOPE("KDNCatalogUtil::UpdateCatalogDescriptions");
  CATListValCATICatalogDescription_var Descriptions;
  HRESULT hr = GetDescriptionsFromCatalogDocument(pCatalogDocument, &Descriptions);
  KDN_CHECK_HR(hr, "KDNCatalogUtil::GetDescriptionsFromCatalogDocument");
  KDNCtlSettings Settings;
  hr = KDNCtlReadSettings(Settings);
  KDN_CHECK_HR(hr, "KDNCatalogUtil::ReadSettings");
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue();

  KDNCtlTable Products;
  CATSession* pSession = ::GetPtrSession();
  const CATListPtrCATDocument* pDocuments = pSession ? pSession->ListDocuments() : NULL;
  const int nDocuments = pDocuments ? pDocuments->Size() : 0;
  for (int i = 1; i <= nDocuments; ++i) {
    CATDocument* pDocument = (*pDocuments)[i];
    if (!pDocument) continue;
    CATIDocId* pDocId = NULL;
    if (FAILED(pDocument->GetDocId(&pDocId)) || !pDocId) continue;
    CATUnicodeString usType;
    pDocId->GetType(usType);
    pDocId->Release();
    if (!(usType == "CATPart")) continue;
    CATUnicodeString usFileName;
    const HRESULT hrName = KDNFileUtil::GetFileNameFromPathString(pDocument->StorageName(), &usFileName);
    KDN_CHECK_HR_TRACE(hrName, "KDNFileUtil::GetFileNameFromPathString");
    if (FAILED(hrName) || usFileName.GetLengthInChar() == 0) continue;
    CATIProduct_var spIProduct;
    if (FAILED(KDNDocUtil::GetDocumentRootProduct(*pDocument, &spIProduct)) || !spIProduct) continue;
    // Keyed by the bare file name: D1/A.CATPart and D2/A.CATPart share one entry, and the document
    // later in the list supplies it.
    hr = Products.Put(usFileName, spIProduct);
    KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
  }

  const bool bTrace = KDNDebugUtil::IsTraceOn();
  for (int i = 1; i <= Descriptions.Size(); ++i) {
    const CATICatalogDescription_var spDescription = Descriptions[i];
    if (!spDescription) continue;
    const CATUnicodeString usFileName = KDNCtlCatPartFileName(spDescription);
    if (usFileName.GetLengthInChar() == 0) continue;
    // The conversion to KDNILinkToKdn yields null both for a file that is not open and for a
    // product without that interface; the description is skipped in either case.
    const KDNILinkToKdn_var spILinkToKdn(Products.Get(usFileName));
    if (!spILinkToKdn) continue;
    CATBoolean bExist = FALSE;
    KDNIPdmObjNode_var spPart, spFile;
    (void)spILinkToKdn->CorrespondingPdmNodesExist(&bExist, NULL, &spPart, &spFile);
    // The file is required and the part optional: without a part the CAD identifier can still be
    // updated, and the part steps below test spPart again.
    if (!bExist || !spFile) continue;
    CATICatalogChapter* pChapter = NULL;
    if (FAILED(spDescription->GetChapter(pChapter)) || !pChapter) continue;
    CATListValCATICatalogKeyword_var* pKeywords = NULL;
    if (FAILED(pChapter->ListKeywords(pKeywords)) || !pKeywords) {
      if (bTrace) KDN_TRACE("Could not get keywords");
      pChapter->Release();
      continue;
    }
    // Tells which of the two keywords the chapter already has, so that AddKeyword does not add one
    // twice; the next description of the same chapter finds those added here.
    bool bCadPresent = false, bPartPresent = false;
    for (int k = 1; k <= pKeywords->Size(); ++k) {
      const CATICatalogKeyword_var spKeyword = (*pKeywords)[k];
      if (!spKeyword) continue;
      const CATUnicodeString usName = spKeyword->GetKeywordName();
      if (Settings.ReadsCad() && usName == Settings.usCadKeyword)
        bCadPresent = true;
      else if (usName == Settings.usPartKeyword)
        bPartPresent = true;
    }
    delete pKeywords;
    auto AddKeyword = [&](const CATUnicodeString& usName) {
      CATICatalogKeyword* pKeyword = NULL;
      const HRESULT hrAdd = pChapter->AddKeyword(usName, "String", &pKeyword);
      const CATUnicodeString usCall = CATUnicodeString("pChapter->AddKeyword ") + usName;
      KDN_CHECK_HR_TRACE_FORGET(hrAdd, usCall.ConvertToChar());
      if (pKeyword) {
        pKeyword->SetVisible(TRUE);
        pKeyword->Release();
      }
    };
    // Keywords are added before the values are written, as a value needs its keyword in the
    // chapter. The part keyword is added under the same condition as its value is written below,
    // so no empty column arises for a missing part.
    if (Settings.ReadsCad() && !bCadPresent) AddKeyword(Settings.usCadKeyword);
    if (Settings.bBom && !bPartPresent && !!spPart) AddKeyword(Settings.usPartKeyword);
    pChapter->Release();

    if (Settings.ReadsCad()) {
      CATUnicodeString usNew;
      // For a file with PDM key "K1" and part number "N1", floating content gets "N1" and fixed
      // content "K1"; the queries of the other methods read the identifier back in the same sense.
      if (Settings.bFloating) {
        hr = KDNInfoUtil::GetCatiaPartNumberFromPdm(spFile, &usNew, FALSE, TRUE);
        KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaPartNumberFromPdm");
      } else {
        usNew = spFile->GetPdmKey();
      }
      // Written on a difference alone, so an identifier that is already right does not touch the
      // description.
      if (!(KDNCtlValue(spDescription, Settings.usCadKeyword) == usNew))
        (void)spDescription->SetValueFromString(Settings.usCadKeyword, usNew);
    }
    if (Settings.bBom && !!spPart) {
      CATUnicodeString usNew;
      // The part side takes its number from the attribute the session names, so an empty attribute
      // name is an error here, but not for fixed content, which needs the key alone.
      if (Settings.bFloating) {
        const KDNINodeAttributes_var spIPartAttributes(spPart);
        KDN_CHECK_VAR(spIPartAttributes);
        if (usPartNumberAttr.GetLengthInChar() == 0)
          return KDNPdmSessionUtil::SessionSettingMissingReturn(KDNPdmSessionUtil::GetCatiaPartNumberAttribute(), 1);
        hr = spIPartAttributes->GetStringAttributeValue(usPartNumberAttr, &usNew, FALSE, FALSE);
        KDN_CHECK_HR(hr, "spIPartAttributes->GetStringAttributeValue");
      } else {
        usNew = spPart->GetPdmKey();
      }
      if (!(KDNCtlValue(spDescription, Settings.usPartKeyword) == usNew))
        (void)spDescription->SetValueFromString(Settings.usPartKeyword, usNew);
    }
  }
  hr = Products.Empty();
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  KDN_RETURN_OK;
}

// ---- referenced file names ----

namespace {

// Points the description at the exchange-folder file of the PDM file name.
HRESULT KDNCtlPointAt(const CATBaseUnknown_var& spValue, const CATUnicodeString& usFileName) {
  KDN_DEBUG_SCOPE("KDNCatalogUtil::UpdateReferencedFilenamesInCatalog");
  const CATICatalogDescription_var spDescription(spValue);
  KDN_CHECK_VAR(spDescription);
  // Comes first because the name is from the PDM and becomes part of a path; a refused name
  // returns its error and the description keeps its old file.
  HRESULT hr = KDNFileUtil::CheckNameFromPdm(usFileName);
  if (FAILED(hr)) return hr;
  CATUnicodeString usPath;
  hr = KDNFileUtil::CreateExMapFilePath(usFileName, &usPath);
  KDN_CHECK_HR(hr, "KDNFileUtil::CreateExMapFilePath");
  hr = spDescription->SetDocumentName(usPath);
  KDN_CHECK_HR(hr, "spDescription->SetDocumentName");
  KDN_RETURN_OK;
}

}  // namespace

// Points catalog descriptions at the exchange-folder files of their PDM objects. The tables serve
// as lists of open work: a description is entered under its identifier, taken out when its PDM
// object turns up, and whatever remains at the end is reported in pUnhandledIdentifiers. An error
// on the way leaves the descriptions handled so far with their new names.
HRESULT KDNCatalogUtil::UpdateReferencedFilenamesInCatalog(const CATListValCATICatalogDescription_var& Descriptions,
                                                           CATListValCATUnicodeString* pUnhandledIdentifiers) {
  KDN_DEBUG_SCOPE("KDNCatalogUtil::UpdateReferencedFilenamesInCatalog");
  KDN_CHECK_ASSERT(pUnhandledIdentifiers != NULL);
  KDNCtlSettings Settings;
  HRESULT hr = KDNCtlReadSettings(Settings);
  KDN_CHECK_HR(hr, "KDNCatalogUtil::ReadSettings");
  const CATUnicodeString usPartNumberAttr = KDNPdmSessionUtil::GetCatiaPartNumberAttributeValue();
  CATListValCATUnicodeString PartIds, CadIds;
  KDNCtlTable CadTable, FloatingTable, PartTable;
  hr = KDNCtlCollect(
      Descriptions, Settings,
      [&](const CATUnicodeString& usId, const CATICatalogDescription_var& spDescription) {
        PartIds.Append(usId);
        // Part numbers wait in FloatingTable until the query below gives the PDM keys; identifiers
        // that are PDM keys already go straight to PartTable.
        return (Settings.bFloating ? FloatingTable : PartTable).Put(usId, spDescription);
      },
      [&](const CATUnicodeString& usId, const CATICatalogDescription_var& spDescription) {
        CadIds.Append(usId);
        return CadTable.Put(usId, spDescription);
      });
  KDN_CHECK_HR(hr, "KDNCatalogUtil::CollectIdentifiers");
  CATUnicodeString usBaseClass;
  hr = KDNPdmSessionUtil::GetCatiaFileBaseClass(&usBaseClass);
  KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetCatiaFileBaseClass");
  const bool bTrace = KDNDebugUtil::IsTraceOn();

  if (CadIds.Size() > 0) {
    CATListValCATBaseUnknown_var FileRepNodes;
    hr = KDNCommUtil::QueryForFilePdmObjects(CadIds, &FileRepNodes, Settings.bFloating ? "" : "id");
    KDN_CHECK_HR(hr, "KDNCommUtil::QueryForFilePdmObjects");
    CATUnicodeString usKeyAttr;
    // The attribute is needed to read from a found file the same value the catalog holds, a part
    // number; fixed content compares PDM keys and does not read the setting.
    if (Settings.bFloating) {
      hr = KDNPdmSessionUtil::GetPdmSessionStringAttribute(KDNPdmSessionUtil::GetCadFilePartNumberAttr(), &usKeyAttr,
                                                           TRUE);
      KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
    }
    for (int i = 1; i <= FileRepNodes.Size(); ++i) {
      KDNIPdmNode_var spIPdmNode;
      CATUnicodeString usFileName, usKey;
      hr = KDNCtlFileOfRepNode(FileRepNodes[i], &spIPdmNode, &usFileName);
      if (FAILED(hr)) return hr;
      if (Settings.bFloating) {
        hr = spIPdmNode->GetStringAttributeValue(usKeyAttr, &usKey);
        KDN_CHECK_HR(hr, "spIPdmNode->GetStringAttributeValue");
      } else {
        usKey = spIPdmNode->GetPdmKey();
      }
      const CATBaseUnknown_var spDescription = CadTable.Get(usKey);
      // spDescription holds the object itself, so it outlives the table entry. Dropping the entry
      // marks the identifier as handled, and a second file with the same key then finds nothing
      // and is passed over.
      if (!!spDescription) KDN_CHECK_HR_TRACE(CadTable.Drop(usKey), "KDNHashTableUtil::Remove");
      if (!spDescription) {
        if (bTrace) KDN_TRACE(usKey, " not found in Catalog");
        continue;
      }
      hr = KDNCtlPointAt(spDescription, usFileName);
      KDN_CHECK_HR(hr, "KDNCatalogUtil::PointAt");
    }
  }

  if (Settings.bBom && PartIds.Size() > 0) {
    CATUnicodeString usPartClass;
    hr = KDNPdmSessionUtil::GetPdmSessionStringAttrValue(PDMSESSION_STRINGATTR_PDMPARTCLASS, &usPartClass, TRUE);
    KDN_CHECK_HR(hr, "KDNPdmSessionUtil::GetPdmSessionStringAttrValue");
    CATListValCATBaseUnknown_var PartNodes;
    hr = KDNCommUtil::QueryForPartPdmObjects(PartIds, &PartNodes, Settings.bFloating ? usPartNumberAttr : "id");
    KDN_CHECK_HR(hr, "KDNCommUtil::QueryForPartPdmObjects");
    // Relations lead to parts by PDM key, so the entries change over from part number to key.
    // Example: the catalog names "N1" and the query gives part "K1" with number "N1"; the
    // description leaves FloatingTable "N1" and goes to PartTable "K1". A further part "K2" with
    // number "N1" finds no entry.
    if (Settings.bFloating) {
      for (int i = 1; i <= PartNodes.Size(); ++i) {
        const KDNIPdmNode_var spIPdmNode(PartNodes[i]);
        if (!spIPdmNode) continue;
        CATUnicodeString usPartNumber;
        if (usPartNumberAttr.GetLengthInChar() == 0)
          return KDNPdmSessionUtil::SessionSettingMissingReturn(KDNPdmSessionUtil::GetCatiaPartNumberAttribute(), 1);
        hr = spIPdmNode->GetStringAttributeValue(usPartNumberAttr, &usPartNumber);
        KDN_CHECK_HR(hr, "spIPdmNode->GetStringAttributeValue");
        // A part the table does not hold (a second part of one number):
        // skipped, the catalog keeps what it has.
        const CATBaseUnknown_var spDescription = FloatingTable.Get(usPartNumber);
        if (!spDescription) {
          KDN_TRACE("part ", spIPdmNode->GetPdmKey(), " matches no unhandled description");
          continue;
        }
        KDN_CHECK_HR_TRACE(FloatingTable.Drop(usPartNumber), "KDNHashTableUtil::Remove");
        hr = PartTable.Put(spIPdmNode->GetPdmKey(), spDescription);
        KDN_CHECK_HR(hr, "KDNHashTableUtil::Insert");
      }
    }
    CATListValCATBaseUnknown_var ModelNodes, RelNodes;
    hr = KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm(PartNodes, &ModelNodes, TRUE, TRUE, NULL, &RelNodes, NULL);
    KDN_CHECK_HR(hr, "KDNPdmGraphUtil::GetFilteredModelsForPartsFromPdm");
    KDNCtlTable Relations;
    hr = KDNCtlRelationsByModel(RelNodes, Relations);
    if (FAILED(hr)) return hr;
    for (int i = 1; i <= ModelNodes.Size(); ++i) {
      const KDNIPdmNode_var spIPdmNodeOnModel(ModelNodes[i]);
      KDN_CHECK_VAR(spIPdmNodeOnModel);
      CATUnicodeString usFileName;
      hr = KDNInfoUtil::GetCatiaFileNameFromPdm(spIPdmNodeOnModel, &usFileName, TRUE);
      KDN_CHECK_HR(hr, "KDNInfoUtil::GetCatiaFileNameFromPdm");
      // Without a relation the part is unknown, and so is the description; the model is traced and
      // skipped, and its part stays among the unhandled ones unless another model leads to it.
      const KDNIPdmRelNode_var spIPdmRelNode(Relations.Get(spIPdmNodeOnModel->GetPdmKey()));
      if (!spIPdmRelNode) {
        KDN_TRACE("model ", spIPdmNodeOnModel->GetPdmKey(), " without part relation");
        continue;
      }
      KDNIPdmObjNode_var spPart;
      hr = spIPdmRelNode->GetLeftObject(&spPart);
      KDN_CHECK_HR(hr, "spIPdmRelNode->GetLeftObject");
      KDN_CHECK_VAR(spPart);
      const CATUnicodeString usPartKey = spPart->GetPdmKey();
      // A second model of a part already handled, or a part no description
      // names: skipped.
      const CATBaseUnknown_var spDescription = PartTable.Get(usPartKey);
      if (!spDescription) {
        KDN_TRACE("part ", usPartKey, " matches no unhandled description");
        continue;
      }
      // Taken out before the file name is set, so the first model in the list decides: if part
      // "K1" has models "M1" and "M2", the description points at the file of "M1" and "M2" is
      // skipped above.
      KDN_CHECK_HR_TRACE(PartTable.Drop(usPartKey), "KDNHashTableUtil::Remove");
      hr = KDNCtlPointAt(spDescription, usFileName);
      KDN_CHECK_HR(hr, "KDNCatalogUtil::PointAt");
    }
    hr = Relations.Empty();
    KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  }

  // What is left was not handled. With floating content FloatingTable gives part numbers without a
  // part, and PartTable the PDM keys of parts for which no model was found, so the list can hold
  // both kinds. With fixed content FloatingTable is empty.
  CadTable.Keys(*pUnhandledIdentifiers);
  FloatingTable.Keys(*pUnhandledIdentifiers);
  PartTable.Keys(*pUnhandledIdentifiers);
  hr = CadTable.Empty();
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  hr = PartTable.Empty();
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  hr = FloatingTable.Empty();
  KDN_CHECK_HR(hr, "KDNHashTableUtil::RemoveAll");
  KDN_RETURN_OK;
}
