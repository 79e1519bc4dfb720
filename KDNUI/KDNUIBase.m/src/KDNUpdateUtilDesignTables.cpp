// Update utilities: the design-table objects and relations of a drawing's
// CATIA file object brought in step with the design tables it uses.

#include "CATDocument.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATListValKDNDesignTable.h"
#include "KDNAttributeValuesContainer.h"
#include "KDNCatiaProperties.h"
#include "KDNCommUtil.h"
#include "KDNDebugUtil.h"
#include "KDNDesignTable.h"
#include "KDNDesignTableUtil.h"
#include "KDNDialogAttributeList.h"
#include "KDNDialogObjContainer.h"
#include "KDNDocUtil.h"
#include "KDNErrorUtil.h"
#include "KDNGlobVarsUtil.h"
#include "KDNGlobalConstants.h"
#include "KDNICommunicationServices.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmNodeCont.h"
#include "KDNIPdmObjNode.h"
#include "KDNIPdmRelNode.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNLoadManager.h"
#include "KDNMessageUtil.h"
#include "KDNPdmSessionUtil.h"
#include "KDNUpdateUtil.h"

namespace {

// One request's answer read into the session's graph.
HRESULT KDNUpdUtilReadIntoGraph(const CATIDOMDocument_var& spIDOMDocumentOnResponse,
                                CATListValCATBaseUnknown_var* pNewObjectNodes,
                                CATListValCATBaseUnknown_var* pNewRelationNodes) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdateRelatedDesignTables");
  // The answer goes into the session's global node container, so later steps work on the same
  // graph. The two node lists may be NULL when the caller does not need to know what was added.
  KDNIPdmNodeCont_var spIPdmNodeCont;
  KDN_CHECK_HR(KDNGlobVarsUtil::GetGlobalPdmNodeContainer(&spIPdmNodeCont),
               "KDNGlobVarsUtil::GetGlobalPdmNodeContainer");
  KDN_CHECK_VAR(spIPdmNodeCont);
  KDN_CHECK_HR(spIPdmNodeCont->UpdatePdmGraph(spIDOMDocumentOnResponse, pNewObjectNodes, pNewRelationNodes, "function",
                                              FALSE, TRUE),
               "spIPdmNodeCont->UpdatePdmGraph");
  KDN_RETURN_OK;
}

// The relation of the design-table class from the drawing's file object to
// the design-table object; exactly one relation node must come back when
// they are asked for.
HRESULT KDNUpdUtilRelate(const KDNICommunicationServices_var& spICommunicationServicesOnComm,
                         const CATUnicodeString& usDesignTableRelationClass,
                         const KDNIPdmObjNode_var& spIPdmObjectNodeOnNewCatDrwNode,
                         const KDNIPdmObjNode_var& spIPdmObjNodeOnDesignTable, bool bCheckOneRelation) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdateRelatedDesignTables");
  CATIDOMDocument_var spIDOMDocumentOnResponse;
  // The relation is directed: the drawing's object is passed first and the design table second.
  // The surplus step below relies on this when it reads the right object of a relation.
  KDN_CHECK_HR(spICommunicationServicesOnComm->CreateRelation(
                   usDesignTableRelationClass, spIPdmObjectNodeOnNewCatDrwNode, spIPdmObjNodeOnDesignTable,
                   CATListValCATBaseUnknown_var(), KDNDialogAttributeList(), &spIDOMDocumentOnResponse),
               "spICommunicationServicesOnComm->CreateRelation");
  // Without the count check the answer is still read into the graph; just the lists of new nodes
  // are left out.
  if (!bCheckOneRelation) {
    KDN_CHECK_HR(KDNUpdUtilReadIntoGraph(spIDOMDocumentOnResponse, NULL, NULL), "KDNIPdmNodeCont::UpdatePdmGraph");
    KDN_RETURN_OK;
  }
  CATListValCATBaseUnknown_var NewDesTableObjectNodes, NewDesTableRelationNodes;
  KDN_CHECK_HR(KDNUpdUtilReadIntoGraph(spIDOMDocumentOnResponse, &NewDesTableObjectNodes, &NewDesTableRelationNodes),
               "KDNIPdmNodeCont::UpdatePdmGraph");
  // The check comes after the graph update, so an unexpected count is reported with the answer
  // already in the graph and the relation request already sent.
  KDN_CHECK_ASSERT(NewDesTableRelationNodes.Size() == 1);
  KDN_RETURN_OK;
}

}  // namespace

// Works in three steps: creates and relates items for new design tables, relates design tables
// that PDM already has, then deletes the surplus relations. A failure ends the call at that point
// and earlier PDM changes stay, so removal comes last, after the needed relations exist.
HRESULT KDNUpdateUtil::UpdateRelatedDesignTables(CATDocument* pDrwDoc, const KDNIPdmNode_var& spIPdmNodeOnCatDrwNode) {
  KDN_DEBUG_SCOPE("KDNUpdateUtil::UpdateRelatedDesignTables");
  KDN_CHECK_ASSERT(pDrwDoc != NULL);
  CATUnicodeString usDocType;
  KDN_CHECK_HR(KDNDocUtil::GetDocumentType(pDrwDoc, &usDocType), "KDNDocUtil::GetDocumentType");
  unsigned char bUseDesignTables = FALSE;
  CATUnicodeString usDesignTableRelationClass;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetDesignTableInformation(&bUseDesignTables, &usDesignTableRelationClass),
               "KDNPdmSessionUtil::GetDesignTableInformation");
  // Both sides are compared in lower case, on copies, so the letter case of the document type does
  // not matter and the shared constants stay unchanged.
  CATUnicodeString usLowerType = usDocType;
  usLowerType.ToLower();
  CATUnicodeString usLowerCatalog = usCATALOG, usLowerProcess = usCATPROCESS;
  usLowerCatalog.ToLower();
  usLowerProcess.ToLower();
  // Catalogs and processes are left alone, as is everything when the session does not use design
  // tables. This is success, and it comes before the node is examined.
  if (!bUseDesignTables || usLowerType == usLowerCatalog || usLowerType == usLowerProcess) KDN_RETURN_OK;

  CATListValKDNDesignTable DirtyDesignTables, NewDesignTables, NewlyRelatedDesignTables;
  CATListValCATBaseUnknown_var DirtyDesignTablesPdmObjNodes, NewlyRelatedPdmDesignTablePdmObjNodes,
      SurplusPdmDesignTablePdmRelNodes;
  // This comparison of the document with its PDM node drives the rest: the three loops below work
  // through the new, the newly related and the surplus entries it returns.
  KDN_CHECK_HR(KDNDesignTableUtil::GetDesignTableInformation(
                   pDrwDoc, spIPdmNodeOnCatDrwNode, &DirtyDesignTables, &DirtyDesignTablesPdmObjNodes,
                   &NewDesignTables, &NewlyRelatedDesignTables, &NewlyRelatedPdmDesignTablePdmObjNodes,
                   &SurplusPdmDesignTablePdmRelNodes, NULL, NULL, "KDNUpdateUtil::UpdateRelatedDesignTables", FALSE,
                   KDNIPdmUpdCtx_var()),
               "KDNDesignTableUtil::GetDesignTableInformation");
  // The drawing's node is the left end of the relations made below, so it must be an object node;
  // a relation node is rejected here, before any request is sent.
  const KDNIPdmObjNode_var spIPdmObjectNodeOnNewCatDrwNode(spIPdmNodeOnCatDrwNode);
  KDN_CHECK_VAR(spIPdmObjectNodeOnNewCatDrwNode);
  CATUnicodeString usDocNumberAttr;
  KDN_CHECK_HR(KDNPdmSessionUtil::GetPdmSessionStringAttribute(KDNPdmSessionUtil::GetDesignTableFileDocNumberAttr(),
                                                                &usDocNumberAttr, TRUE),
               "KDNPdmSessionUtil::GetPdmSessionStringAttribute");
  KDNICommunicationServices_var spICommunicationServicesOnComm;
  // The communication component is fetched when at least one of the three lists has work. The
  // loops use the handle without testing it again, so a further step that needs it must be added
  // to this condition.
  if (NewDesignTables.Size() > 0 || NewlyRelatedPdmDesignTablePdmObjNodes.Size() > 0 ||
      SurplusPdmDesignTablePdmRelNodes.Size() > 0) {
    KDN_CHECK_HR(KDNCommUtil::GetCommComponent(&spICommunicationServicesOnComm), "KDNCommUtil::GetCommComponent");
    KDN_CHECK_VAR(spICommunicationServicesOnComm);
  }

  // What the drawing's file object tells the new items.
  CATUnicodeString usDrawingPartNumber, usDrawingKey, usDrawingClass;
  // These values are the same for the whole loop over new design tables, so they are read once,
  // and not at all when there is nothing to create.
  if (NewDesignTables.Size() > 0) {
    CATBoolean bExists = FALSE;
    KDN_CHECK_HR(spIPdmNodeOnCatDrwNode->GetKdnInfoAttr(KDNPdmSessionUtil::GetCatiaPartNumberAttr(),
                                                        &usDrawingPartNumber, FALSE, &bExists, TRUE),
                 "spIPdmNodeOnCatDrwNode->GetKdnInfoAttr");
    usDrawingKey = spIPdmNodeOnCatDrwNode->GetPdmKey();
    KDN_CHECK_HR(spIPdmNodeOnCatDrwNode->GetPdmClass(&usDrawingClass), "spIPdmNodeOnCatDrwNode->GetPdmClass");
  }
  CATUnicodeString usDesignTableClass;
  if (NewDesignTables.Size() > 0)
    KDN_CHECK_HR(KDNPdmSessionUtil::CatDocTypeCatToPdm(usDESIGNTABLE, &usDesignTableClass, FALSE),
                 "KDNPdmSessionUtil::CatDocTypeCatToPdm");

  for (int i = 1; i <= NewDesignTables.Size(); i++) {
    KDNDesignTable DesignTable = NewDesignTables[i];
    CATUnicodeString usFileName, usFileNameWithoutExtension;
    // The two names serve different attributes: for a table file "Bolts.xls" the file name
    // property becomes "Bolts.xls", while the document number becomes "Bolts".
    KDN_CHECK_HR(DesignTable.GetFileName(&usFileName, TRUE), "DesignTable.GetFileName");
    KDN_CHECK_HR(DesignTable.GetFileName(&usFileNameWithoutExtension, FALSE), "DesignTable.GetFileName");

    KDNDialogObjContainer DialogObjectContainer;
    KDN_CHECK_HR(DialogObjectContainer.SetClass(usDesignTableClass), "DialogObjectContainer.SetClass");
    CATListValCATUnicodeString AttributeNames;
    // Names and values are matched by position: this first name belongs to the first entry of
    // AttributeValues. A further attribute needs an entry in both lists.
    AttributeNames.Append(usDocNumberAttr);
    KDNAttributeValuesContainer DocNumberValue;
    KDN_CHECK_HR(DocNumberValue.SetAttributeValue(usFileNameWithoutExtension), "DocNumberValue.SetAttributeValue");
    DocNumberValue.SetIsSingleAttributeValue(TRUE, FALSE);
    CATListPtrKDNAttributeValuesContainer AttributeValues;
    // The list stores the address of the local DocNumberValue, so that object must stay alive
    // while the list is in use. Both are created anew in each round.
    AttributeValues.Append(&DocNumberValue);
    KDN_CHECK_HR(DialogObjectContainer.SetAttributeNamesList(AttributeNames),
                 "DialogObjectContainer.SetAttributeNamesList");
    KDN_CHECK_HR(DialogObjectContainer.SetAttributeValuesList(AttributeValues),
                 "DialogObjectContainer.SetAttributeValuesList");
    KDNCatiaProperties CatiaProperties;
    KDN_CHECK_HR(CatiaProperties.AppendCatiaProperty(KDNPdmSessionUtil::GetFileNameAttr(), usFileName),
                 "CatiaProperties.AppendCatiaProperty");
    // The three "ctx_" entries hand over the drawing's part number, key and class, so the request
    // for the new item says which drawing it is created for.
    KDN_CHECK_HR(CatiaProperties.AppendCatiaProperty("ctx_item_number", usDrawingPartNumber),
                 "CatiaProperties.AppendCatiaProperty");
    KDN_CHECK_HR(CatiaProperties.AppendCatiaProperty("ctx_id", usDrawingKey), "CatiaProperties.AppendCatiaProperty");
    KDN_CHECK_HR(CatiaProperties.AppendCatiaProperty("ctx_type", usDrawingClass),
                 "CatiaProperties.AppendCatiaProperty");
    CATListValKDNCatiaProperties CatiaPropertiesList;
    CatiaPropertiesList.Append(CatiaProperties);
    KDN_CHECK_HR(DialogObjectContainer.SetCatiaPropertiesList(CatiaPropertiesList),
                 "DialogObjectContainer.SetCatiaPropertiesList");

    CATListValCATBaseUnknown_var NewObjectNodes;
    // No product, name part or dialog is involved here, hence the empty handle and string. The new
    // object nodes are collected because the following steps need the node of the created item.
    KDN_CHECK_HR(CreateItemAndReadAnswer(DialogObjectContainer, CATIProduct_var(), CATUnicodeString(), NULL,
                                         &NewObjectNodes, NULL),
                 "spICommunicationServicesOnComm->CreateItem");
    KDNIPdmNode_var spIPdmNodeOnDesignTable;
    unsigned char bSeveral = FALSE;
    // More than one new object is not an error yet: the flag is kept and evaluated after the
    // chosen node has been registered with the load manager.
    KDN_CHECK_HR(GetSingleNewObject(NewObjectNodes, usFileName, &spIPdmNodeOnDesignTable, &bSeveral),
                 "GetSingleNewObject");
    KDN_CHECK_VAR(spIPdmNodeOnDesignTable);
    const KDNIPdmObjNode_var spIPdmObjNodeOnDesignTable(spIPdmNodeOnDesignTable);
    KDN_CHECK_VAR(spIPdmObjNodeOnDesignTable);
    // Known to the session before anything else can fail: the next update
    // relates this object instead of creating another.
    KDN_CHECK_HR(g_KDNLoadManager.AddCatiaFilePdmItem(spIPdmNodeOnDesignTable, NULL, CATUnicodeString(),
                                                      KDNIPdmNode_var(), NULL),
                 "g_KDNLoadManager.AddCatiaFilePdmItem");
    // Stops before copying or relating, since it is unclear which object is meant. The chosen node
    // has already been registered above.
    if (bSeveral) return SeveralObjectsError(NewObjectNodes, usFileName, spIPdmNodeOnDesignTable);
    // The check macros return from the function they stand in. Inside the lambda they leave just
    // the lambda, so a failure of either step reaches the message below instead of ending the
    // method at once.
    const HRESULT hrCopyAndRelate = [&]() -> HRESULT {
      // The file is copied first, so a failed copy leaves no relation to a design table whose file
      // is not in the exchange folder.
      KDN_CHECK_HR(DesignTable.CopyToExMap(spIPdmNodeOnDesignTable), "DesignTable.CopyToExMap");
      KDN_CHECK_HR(KDNUpdUtilRelate(spICommunicationServicesOnComm, usDesignTableRelationClass,
                                    spIPdmObjectNodeOnNewCatDrwNode, spIPdmObjNodeOnDesignTable, true),
                   "KDNICommunicationServices::CreateRelation");
      return S_OK;
    }();
    if (FAILED(hrCopyAndRelate)) {
      // The item stays in PDM: the user is told which one.
      KDN_CHECK_HR_TRACE(KDNGlobVarsUtil::AddMessageToInfoListDialog(
                             KDNMessageUtil::CreatedPdmObjectKept(spIPdmNodeOnDesignTable), TRUE),
                         "KDNGlobVarsUtil::AddMessageToInfoListDialog");
      // With three new tables and a failure at the second, the first stays created and related,
      // the second stays created and is named in the message, and the third is not created. The
      // steps for existing and surplus tables do not run either.
      return hrCopyAndRelate;
    }
  }

  // These design tables already have a PDM object, so just the relation is missing. The number of
  // relation nodes in the answer is not checked here, unlike for new items.
  for (int i = 1; i <= NewlyRelatedPdmDesignTablePdmObjNodes.Size(); i++) {
    const KDNIPdmNode_var spIPdmNodeOnDesignTable(NewlyRelatedPdmDesignTablePdmObjNodes[i]);
    KDN_CHECK_VAR(spIPdmNodeOnDesignTable);
    const KDNIPdmObjNode_var spIPdmObjNodeOnDesignTable(spIPdmNodeOnDesignTable);
    KDN_CHECK_VAR(spIPdmObjNodeOnDesignTable);
    KDN_CHECK_HR(KDNUpdUtilRelate(spICommunicationServicesOnComm, usDesignTableRelationClass,
                                  spIPdmObjectNodeOnNewCatDrwNode, spIPdmObjNodeOnDesignTable, false),
                 "KDNICommunicationServices::CreateRelation");
  }

  CATListValCATBaseUnknown_var SurplusPdmDesignTablePdmObjNodes;
  for (int i = 1; i <= SurplusPdmDesignTablePdmRelNodes.Size(); i++) {
    const KDNIPdmRelNode_var spIPdmRelNode(SurplusPdmDesignTablePdmRelNodes[i]);
    KDN_CHECK_VAR(spIPdmRelNode);
    KDNIPdmObjNode_var spIPdmObjNode;
    // The design table is the right end, matching the order used in CreateRelation. Resolving the
    // objects of the whole list before the request means that one broken relation node stops the
    // call before anything is deleted.
    KDN_CHECK_HR(spIPdmRelNode->GetRightObject(&spIPdmObjNode), "spIPdmRelNode->GetRightObject");
    KDN_CHECK_VAR(spIPdmObjNode);
    SurplusPdmDesignTablePdmObjNodes.Append(spIPdmObjNode);
  }
  KDN_CHECK_ASSERT(SurplusPdmDesignTablePdmObjNodes.Size() == SurplusPdmDesignTablePdmRelNodes.Size());
  // The guard also protects the handle: with a surplus entry the component was fetched above,
  // while with three empty lists it was not.
  if (SurplusPdmDesignTablePdmRelNodes.Size() > 0) {
    CATIDOMDocument_var spIDOMDocumentOnResponse;
    // The request names the relation nodes and not the design table objects collected above. All
    // surplus relations go in one call.
    KDN_CHECK_HR(spICommunicationServicesOnComm->Delete(SurplusPdmDesignTablePdmRelNodes, &spIDOMDocumentOnResponse),
                 "spICommunicationServicesOnComm->Delete");
    // The answer has to be read back as well, so that the session's graph follows the deletion and
    // a later comparison does not start from the old relations.
    KDN_CHECK_HR(KDNUpdUtilReadIntoGraph(spIDOMDocumentOnResponse, NULL, NULL), "KDNIPdmNodeCont::UpdatePdmGraph");
  }
  KDN_RETURN_OK;
}
