#ifndef KDNCreateRelationAttrsDialog_h
#define KDNCreateRelationAttrsDialog_h
// The attributes of a new PDM relation from a paste in a PDM window: the
// class-attributes dialog (KDNCreateClassAttrsDialog) with the relation
// class's form "Create". OK checks the form as for an item and creates the
// relation from the left node (the paste target) to the right node (the
// pasted object) with the entered attributes and the positions of the
// copied instance nodes (KDNRepTreeUtil::CreateRelationAndUpdateRep); a
// refused or failed creation keeps the dialog open with the values entered.
//
// Made with new by the create-relation dialog, one for each pasted object
// whose relation class has that form (see Open); it ends itself. Main
// (dialog) thread only.

#include "CATIProduct.h"
#include "CATListValCATBaseUnknown_var.h"
#include "KDNCreateClassAttrsDialog.h"
#include "KDNIRepNode.h"

class KDNCreateRelationAttrsDialog : public KDNCreateClassAttrsDialog {
  CATDeclareClass;

 public:
  // The relation class, its two ends, the product instance the relation
  // stands for (may be null) and the PDM nodes whose positions it copies.
  KDNCreateRelationAttrsDialog(const CATUnicodeString& usRelationClass, const KDNIRepNode_var& spIRepNodeOnLeftObject,
                               const KDNIRepNode_var& spIRepNodeOnRightObject,
                               const CATIProduct_var& spIProductOnPsnInstanceNode,
                               const CATListValCATBaseUnknown_var& PdmNodesForCopyPosition);

  // Makes, builds with the form and shows the dialog; a build that failed
  // has been shown to the user and the dialog has ended.
  static HRESULT Open(const CATUnicodeString& usRelationClass, KDNSchemaForm* pCreateForm,
                      const KDNIRepNode_var& spIRepNodeOnLeftObject, const KDNIRepNode_var& spIRepNodeOnRightObject,
                      const CATIProduct_var& spIProductOnPsnInstanceNode,
                      const CATListValCATBaseUnknown_var& PdmNodesForCopyPosition);

  // The relation with the checked attributes (see above).
  HRESULT PerformCreate(const CATListValCATUnicodeString& AttrNamesList,
                        const CATListPtrKDNAttributeValuesContainer& AttrValuesList) override;

 protected:
  ~KDNCreateRelationAttrsDialog() override;

 private:
  KDNIRepNode_var m_spIRepNodeOnLeftObject;
  KDNIRepNode_var m_spIRepNodeOnRightObject;
  CATIProduct_var m_spIProductOnPsnInstanceNode;
  CATListValCATBaseUnknown_var m_lstPdmNodesForCopyPosition;
};

#endif
