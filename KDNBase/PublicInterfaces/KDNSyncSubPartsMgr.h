#ifndef KDNSyncSubPartsMgr_h
#define KDNSyncSubPartsMgr_h
// The sub-part synchronisation of a product after its part transaction: the
// "synchronizeSubParts" request for the product's PDM part and its sending
// through the communication services. A manager keeps no state; it lives for
// one synchronisation.

#include "CATBaseUnknown.h"
#include "CATIDOMDocument.h"
#include "CATIProduct.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListValCATBaseUnknown_var.h"
#include "CATUnicodeString.h"

class KDNAdditionalChildren;
class KDNDialogObjContainer;
class KDNIPdmNode_var;
class KDNMissingChildren;

class KDNSyncSubPartsMgr {
 public:
  KDNSyncSubPartsMgr();
  virtual ~KDNSyncSubPartsMgr();
  KDNSyncSubPartsMgr(const KDNSyncSubPartsMgr&) = delete;
  KDNSyncSubPartsMgr& operator=(const KDNSyncSubPartsMgr&) = delete;

  // Brings the sub-parts of the parent in line with PDM: writes the request
  // for the children added and deleted since the last synchronisation
  // (nothing to send: success at once), sends it, applies the answer and
  // records the parent's current child instance infos. The recorded infos
  // stay as they were when a step fails.
  //
  // A request is marked as waiting for its answer in the load registry
  // before it is sent, and the mark goes once the answer is applied and the
  // infos are recorded. While a mark is left (the answer was lost, or a step
  // after the sending failed, so the server may hold the changes already),
  // the next synchronisation first reads the part's structure relations
  // from the server and applies them as an answer is applied (the instances
  // of relations the server made are linked to them); it then leaves out
  // what the server already holds: a child whose instance name the server
  // has under the parent's part for the same child part, a relation the
  // server no longer has (for a multi-quantity relation: none of the names
  // to delete is left), a deleted surplus instance no relation names. When
  // nothing is left, nothing is sent and the current child instance infos
  // are recorded as synchronised.
  HRESULT SynchronizeSubParts(const CATIProduct_var& spIProductOnParent);

  // The registry's reference attribute of the mark above.
  static const char* AnswerPendingAttr() { return "SynchronizeSubPartsAnswerPending_Bom"; }

  // Collects the differences and, when there are any (or deleted surplus
  // instances), writes the request into *pusSynchronizeSubPartsRequest;
  // otherwise the text is left as it is. The positions and property sets of
  // the collected records are freed on every path.
  HRESULT GetSynchronizeSubPartRequestString(const CATIProduct_var& spIProductOnParent,
                                             CATUnicodeString* pusSynchronizeSubPartsRequest);

  // Whether the recorded child instance infos of the parent differ from its
  // current children (BOM list); the additional and missing infos.
  HRESULT CheckIfSynchronizeSubPartIsRequired(const CATIProduct_var& spIProductOnParent, unsigned char* pbRequired,
                                              CATListValCATUnicodeString* pAdditionalInfos,
                                              CATListValCATUnicodeString* pMissingInfos);
  // The children of the parent that PDM does not know as its structure
  // relations, appended to the record, which is then set into the container
  // (not for a parent that is no assembly, or without a reference product
  // while the schema does not ask for an error then). The record keeps the
  // positions and property sets made for it. The relation of a known
  // instance taken as additional goes into the missing record the container
  // refers to, when it has one.
  HRESULT GetAdditionalChildrenOfProductForRequest(const CATIProduct_var& spIProductOnParent,
                                                   KDNAdditionalChildren* pAdditionalChildren,
                                                   KDNDialogObjContainer* pDialogObjectContainer);
  // The structure relations of the parent's part whose instances were
  // deleted, appended to the record, which is set into the container. A
  // parent part that the load registry does not know, while there are
  // differences, is a plain failure.
  HRESULT GetMissingChildrenOfProductForRequest(const CATIProduct_var& spIProductOnParent,
                                                KDNMissingChildren* pMissingChildren,
                                                KDNDialogObjContainer* pDialogObjectContainer);

  // Frees the positions and property sets the two records refer to (each
  // once) and empties the records; either may be null.
  static void FreeSubPartRecordData(KDNAdditionalChildren* pAdditionalChildren, KDNMissingChildren* pMissingChildren);

  // Writes the whole request for the PDM part registered for the parent's
  // part number (for a multishape parent: its multishape attribute "OP")
  // from the payload, the instance names and their relations into *pusRequest.
  // A null parent or request pointer, a parent without product or product
  // node, or a part number the load registry does not know fails.
  HRESULT GetSynchronizeSubPartRequestString(const CATIProduct_var& spIProductOnParent,
                                             const KDNDialogObjContainer& DialogObjContainer,
                                             const CATListValCATUnicodeString& InstanceNames,
                                             const CATListValCATBaseUnknown_var& PdmRelNodes,
                                             CATUnicodeString* pusSynchronizeSubPartsRequest);

  // Sends the request as it is through the communication services; the
  // product node receives the PDM messages of the answer, whose document is
  // put into *pspIDOMDocumentOnResponse.
  HRESULT ProcessSynchronizeSubPartRequest(const CATUnicodeString& usSynchronizeSubPartsRequest,
                                           const CATBaseUnknown_var& spPsnNodeOnParent,
                                           CATIDOMDocument_var* pspIDOMDocumentOnResponse);

 private:
  // The structure relations of the parent's part as the server holds them.
  struct ServerBom;
  // The PDM part registered for the parent's part number (for a multishape
  // parent: its multishape attribute "OP").
  static HRESULT GetParentPdmPart(const CATIProduct_var& spIProductOnParent, KDNIPdmNode_var* pspIPdmNodeOnPart);
  // Expands the parent part's structure relation from the server, applies
  // the relations read to the parent's children and keeps what they hold.
  HRESULT ReadServerBom(const CATIProduct_var& spIProductOnParent, ServerBom* pServerBom);
  // The two-argument request builder; with pServerBom, what the server
  // holds already is left out of the request. pAdded and pRemoved (when
  // given) receive the names of the instances the request adds and removes.
  HRESULT BuildRequest(const CATIProduct_var& spIProductOnParent, CATUnicodeString* pusSynchronizeSubPartsRequest,
                       const ServerBom* pServerBom, CATListValCATUnicodeString* pAdded = nullptr,
                       CATListValCATUnicodeString* pRemoved = nullptr);
  // Records the parent's current children as synchronised.
  static HRESULT RecordSynchronised(const CATIProduct_var& spIProductOnParent);

  // The additional children; with pReplacedRelations, the relations of known
  // instances taken as additional (a replaced part, a relation without CATIA
  // instance name) are appended there as missing children.
  HRESULT GetAdditionalChildren(const CATIProduct_var& spIProductOnParent, KDNAdditionalChildren* pAdditionalChildren,
                                KDNDialogObjContainer* pDialogObjectContainer, KDNMissingChildren* pReplacedRelations);
};

#endif
