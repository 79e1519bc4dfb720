#ifndef KDNAuxCATProcessNodeForSync_h
#define KDNAuxCATProcessNodeForSync_h
// The auxiliary node of a CATProcess document that travels with a BOM part whose
// main document it is: it names the document by its editor and carries the
// PDM record of the document's CATIA file. The builder sets the record
// NOT_IN_PDM (whether the file exists in PDM is the server's answer); an
// auxiliary node never needs a PDM update of its own.
//
// Two nodes of this class are equal (operator== of this class) when both
// hold an editor and it is the same object; a node without editor equals
// nothing, itself included.

#include "CATIEditor.h"
#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNCatiaNodeForSync.h"
#include "KDNIPdmUpdCtx.h"
#include "KDNPdmNodeForSync.h"

class CATIDOMElement_var;
class KDNSynchronizePartState;

class KDNAuxCATProcessNodeForSync : public KDNCatiaNodeForSync {
 public:
  // ---- auxiliary document nodes (source KDNAuxNodesForSync.cpp) ----
  // The BOM flag is the session's.
  explicit KDNAuxCATProcessNodeForSync(KDNIPdmUpdCtx_var spIPdmUpdCtx);
  KDNAuxCATProcessNodeForSync(const KDNAuxCATProcessNodeForSync& Other) = default;
  KDNAuxCATProcessNodeForSync& operator=(const KDNAuxCATProcessNodeForSync& Other) = default;
  ~KDNAuxCATProcessNodeForSync() override;

  HRESULT BuildFromCATProcess(const CATIEditor_var& spIEditor);

  int operator==(const KDNAuxCATProcessNodeForSync& Other) const;
  int operator!=(const KDNAuxCATProcessNodeForSync& Other) const;
  using KDNCatiaNodeForSync::operator==;
  using KDNCatiaNodeForSync::operator!=;

  // Never needed: both flags FALSE, no text.
  HRESULT NeedsPdmUpdate(unsigned char* pbNeedsPdmUpdate, CATListValCATUnicodeString* pActions,
                         unsigned char* pbCreatePdmObjectNeeded,
                         KDNSynchronizePartState* pSynchronizePartState) const override;
  CATUnicodeString GetCatiaNodeXmlTag() const override;
  // The session's name of the file-name attribute.
  CATUnicodeString GetIdentifyingCatiaAttributeXmlTag() const override;

  // ---- request and reply (source KDNAuxNodesForSyncXml.cpp) ----
  // Reads the document's file record and the file name PDM gives the
  // document; ApplyReplyToCatia then saves the document under that name
  // (when it differs) and writes the PDM object's information into its
  // properties.
  HRESULT UpdateFromXml(const CATIDOMElement_var& spIDOMElement) override;
  HRESULT ToXml(CATUnicodeString* pusXmlString) const override;
  HRESULT ApplyReplyToCatia(CATUnicodeString* pusCatiaFileToUpload) override;

 private:
  // ---- request fragments of auxiliary nodes (source KDNAuxNodesForSyncRequest.cpp) ----
  HRESULT CATProcessNodeToXml(CATUnicodeString* pusXmlString) const;
  // The tests of the request fragments reach the writer through it.
  friend class KDNSyncExchangeTestAccess;

  // The PDM relation between the part and the auxiliary file.
  KDNPdmNodeForSync m_AuxPdmRelNodeForSync;
  // The element the node's ToXml writes it under.
  CATUnicodeString m_usAuxNodeXmlTag;
};

#endif
