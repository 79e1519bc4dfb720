#ifndef KDNUpdateSubCmpRelsDialog_h
#define KDNUpdateSubCmpRelsDialog_h
// The dialog in which the user picks the version to which the relations of
// a parent PDM object point for one of its sub-components (the field
// "KdnVersionsOfObject" of the form its creator builds it from). OK sends
// the choice to the server ("updateSubCmpRels": the part number, "|" and
// the version when one was chosen), reads the answer into the session's PDM
// graph (CATIA files into the load registry) and expands the parent's node
// of the PDM window again along its relation: in the BOM part structure the
// relation the answer brought, else the document-to-drawing relation for a
// drawing and the default file-to-file relation for any other file (with
// the design-table relation as well when the session uses design tables).
//
// Once the server has changed the relations, a later failure is a warning
// in the information list and the dialog closes: a second OK would send the
// change again. A failure before that keeps the dialog open.
//
// Made with new by its command, which builds it from the schema form and
// hands it the parent with SetUpdateData. Main (dialog) thread only.

#include "CATIDOMDocument.h"
#include "CATUnicodeString.h"
#include "KDNAttrsDialog.h"
#include "KDNIPdmNode.h"
#include "KDNIRepNode.h"

class KDNUpdateSubCmpRelsDialog : public KDNAttrsDialog {
  CATDeclareClass;

 public:
  KDNUpdateSubCmpRelsDialog();

  // The parent's PDM node, the sub-component's CATIA part number and the
  // parent's node in the PDM window. A null node stores nothing.
  // ("spIPdmNodeOnParent", "spIRepNodeToUpdate")
  HRESULT SetUpdateData(const KDNIPdmNode_var& spIPdmNodeOnParent, const CATUnicodeString& usSubCmpPartNumber,
                        const KDNIRepNode_var& spIRepNodeToUpdate);

  CATString GetResourceFilename(int iLevel = 0) const override;
  // ("AttrNamesList.Size() == AttrValuesList.Size()", "m_spIPdmNodeOnParent")
  HRESULT PerformAction(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList, unsigned char* pbKeepDialog,
                        void* pReserved) override;

 protected:
  ~KDNUpdateSubCmpRelsDialog() override;

 private:
  // What the server's answer brought: into the graph and the registry, the
  // parent's node expanded again.
  HRESULT TakeAnswer(const CATIDOMDocument_var& spIDOMDocumentOnResponse);

  KDNIPdmNode_var m_spIPdmNodeOnParent;
  CATUnicodeString m_usSubCmpPartNumber;
  KDNIRepNode_var m_spIRepNodeToUpdate;
};

#endif
