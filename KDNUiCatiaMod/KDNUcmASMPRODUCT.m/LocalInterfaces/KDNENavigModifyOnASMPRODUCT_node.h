#ifndef KDNENavigModifyOnASMPRODUCT_node_h
#define KDNENavigModifyOnASMPRODUCT_node_h
// Data extension of the navigator's node objects of products (late type
// "ASMPRODUCT_node") implementing CATINavigModify: each time the navigator
// makes or refreshes a product's node, the node gets its icon, the masks of
// the product's state (broken link, gears, inactive component, link not
// loaded, representations, context, soft sub-assembly, electrical type, PDM
// status), the PDM status text after its own text and a PDM short help.
//
// The PDM decoration needs the product's editor (found once) and a PDM login.
// Every failure is caught and traced; what the node showed before it stays.

#include "CATBaseUnknown.h"
#include "CATEventSubscriber.h"
#include "CATMetaClass.h"
#include "CATNodeExtension.h"
#include "CATUnicodeString.h"

class CATDocument;
class CATFrmEditor;
class CATISpecAttrAccess_var;
class CATListValCATUnicodeString;

class KDNENavigModifyOnASMPRODUCT_node : public CATNodeExtension {
  CATDeclareClass;

 public:
  KDNENavigModifyOnASMPRODUCT_node();
  ~KDNENavigModifyOnASMPRODUCT_node() override;

  void UpdateElem(CATNavigInstance* iInst) override;
  void ModifyShortHelp(CATUnicodeString& usShortHelp) override;

 private:
  KDNENavigModifyOnASMPRODUCT_node(const KDNENavigModifyOnASMPRODUCT_node&) = delete;
  KDNENavigModifyOnASMPRODUCT_node& operator=(const KDNENavigModifyOnASMPRODUCT_node&) = delete;

  // The steps of UpdateElem; they raise their failures.
  void UpdateElemSteps(CATNavigInstance* iInst);
  HRESULT GetNodeText(const CATBaseUnknown_var& spRefOnNavigInstance, CATListValCATUnicodeString* plusNodeText);
  HRESULT GetSpecObjectInfo(const CATISpecAttrAccess_var& spISpecAttrAccess, CATBoolean* pbIntact,
                            CATBoolean* pbIsRoot, CATBoolean* pbHasRefProduct, CATBoolean* pbIsComponent,
                            CATDocument** ppRefDocument);
  HRESULT GetSpecAttr_RefProduct(const CATISpecAttrAccess_var& spISpecAttrAccess, CATBoolean* pbFound,
                                 CATDocument** ppDocument);
  HRESULT GetSpecAttr_BagRepsList(const CATISpecAttrAccess_var& spISpecAttrAccess, int* piRepState);
  HRESULT GetPRDBAGREP_Reps(const CATISpecAttrAccess_var& spISpecAttrAccess, int* piRepState);
  HRESULT GetPRDREP_Shapes(const CATISpecAttrAccess_var& spISpecAttrAccess, int* piRepState);
  HRESULT IsBagRepEmpty(const CATISpecAttrAccess_var& spISpecAttrAccess, CATBoolean* pbEmpty);
  HRESULT GetSpecAttr_ComponentActivationState(const CATISpecAttrAccess_var& spISpecAttrAccess,
                                               CATBoolean* pbActive);
  HRESULT GetSpecAttr_CtxRepos(const CATISpecAttrAccess_var& spISpecAttrAccess, int* piCtxState);
  HRESULT GetPRDCTXREPO_Ctx(const CATISpecAttrAccess_var& spISpecAttrAccess, CATBaseUnknown_var* pspCtx);
  HRESULT GetSpecAttr_Elec_Type(const CATISpecAttrAccess_var& spISpecAttrAccess, CATUnicodeString* pusElecType);
  HRESULT IsUIActive(const CATBaseUnknown_var& spRefOnNavigInstance);
  HRESULT RegisterFrmEditor(const CATBaseUnknown_var& spRefOnNavigInstance);
  HRESULT SetExpandDepth(CATBoolean bIsRoot);
  // Has the node drawn again, so that it shows whether it is UI-active.
  HRESULT ManageUIActive();
  void OnUIActiveObjectChangeCompleted(void* pPublisher);

  // Receives the editor's UI-active change for the extension; its
  // callbacks go with it.
  class UIActiveListener : public CATEventSubscriber {
   public:
    explicit UIActiveListener(KDNENavigModifyOnASMPRODUCT_node* pExtension) : m_pExtension(pExtension) {}
    void OnChangeCompleted(CATCallbackEvent, void* pPublisher, CATNotification*, CATSubscriberData, CATCallback) {
      m_pExtension->OnUIActiveObjectChangeCompleted(pPublisher);
    }

   private:
    KDNENavigModifyOnASMPRODUCT_node* m_pExtension;
  };

  CATBoolean m_bExpandDepthPending;
  CATBoolean m_bIsUIActive;
  CATFrmEditor* m_pFrmEditor;
  UIActiveListener m_UIActiveListener{this};
  CATUnicodeString m_usShortHelp;
};

#endif
