#ifndef KDNSchemaNode_h
#define KDNSchemaNode_h
// What every PDM type of the schema shares (the base of KDNSchemaObject and
// KDNSchemaRelation): the PDM class name, display name and icons, the actions
// and context actions enabled for the type, the custom context actions the
// customisation defines, the type's forms, node settings, an optional
// description, the tooltip attribute and an optional PDM setting filter
// ("pdmSettingFilter": setting=value).
//
// The node owns the objects it builds while it reads (context actions, custom
// context actions, forms, description) and frees them when it is emptied or
// destroyed. Names are compared exactly; lists keep document order and the
// first match decides.

#include "CATIDOMElement.h"
#include "CATListOfCATUnicodeString.h"
#include "CATListPtrKDNContextAction.h"
#include "CATListPtrKDNCustomContextAction.h"
#include "CATListPtrKDNSchemaElementBase.h"
#include "CATListPtrKDNSchemaForm.h"
#include "CATUnicodeString.h"
#include "IUnknown.h"
#include "KDNHashTableStringValue.h"
#include "KDNSchemaElementBase.h"

class KDNSchemaDescription;
class KDNSchemaForm;

class KDNSchemaNode : public KDNSchemaElementBase {
 public:
  static KDNSchemaElementBase* CreateObject();
  KDNSchemaNode();
  ~KDNSchemaNode() override;

  // After Empty: "name", "displayName", "icon" (each required, not empty),
  // "nxIcon", "pdmSettingFilter"; the "name" of each direct child "action";
  // every "contextAction", "form" and "customContextAction" below (any depth;
  // each form gets the node's name as its context); the two built-in settings
  // "DisallowChildNodeTypesForCreate" and "TemplateFileNameDataSource" (empty)
  // and then the "setting" pairs of the single direct child "settings"; the
  // single "description" below; the "name" of the first direct child
  // "tooltipAttribute". The first failure ends the reading.
  HRESULT InitFromElement(const CATIDOMElement_var& spIDOMElement) override;
  // Frees the built objects, empties the lists and texts. The settings table
  // is left as it is.
  void Empty() override;

  const CATUnicodeString& GetDisplayName() const { return m_usDisplayName; }
  const CATUnicodeString& GetIcon() const { return m_usIcon; }
  const CATUnicodeString& GetNXIcon() const { return m_usNXIcon; }
  const CATUnicodeString& GetTooltipAttribute() const { return m_usTooltipAttribute; }
  KDNSchemaDescription* GetDescriptionPtr() const { return m_pDescription; }

  // ---- actions ----
  const CATListValCATUnicodeString& GetActions() const { return m_Actions; }
  unsigned char IsAction(const CATUnicodeString& usActionName) const;
  // A new list with the context actions' names, in order.
  CATListValCATUnicodeString GetContextActions() const;
  // Replaces the list's content with the KDNContextAction objects (not owned
  // by the list). A null list fails ("pContextActions != NULL").
  HRESULT GetFullContextActions(CATListPtrKDNSchemaElementBase* pContextActions) const;
  unsigned char IsContextAction(const CATUnicodeString& usActionName) const;
  unsigned char ShowContextAction(const CATUnicodeString& usActionName) const;
  // "usedIn" of the first context action of that name, and its default flag
  // where pbDefaultAction is given; "" (flag untouched) when there is none.
  CATUnicodeString ShowContextActionIn(const CATUnicodeString& usActionName,
                                       unsigned char* pbDefaultAction = NULL) const;
  unsigned char RemoveContextActionFromCatiaWindow(const CATUnicodeString& usActionName) const;

  // The custom context actions, one entry per action in every given list
  // (pNames is required; the others may be null; each given list is emptied
  // first): name, usedIn, confirm, multiple, the node's form named by the
  // action's dialog (null entry without dialog), and the command header
  // identifier "<node>_<action>_CmdHdr". Two actions of one name fail with
  // KDNMessageUtil::CustomContextActionDefinedMoreThanOnceError; a dialog
  // naming no form of the node fails with the form lookup's error.
  HRESULT GetCustomContextActionInfo(CATListValCATUnicodeString* pNames, CATListValCATUnicodeString* pUsedIn,
                                     CATListValCATUnicodeString* pConfirm, CATListValCATUnicodeString* pMultiple,
                                     CATListPtrKDNSchemaElementBase* pDialogs,
                                     CATListValCATUnicodeString* pCmdHeaderIds) const;

  // ---- forms ----
  int GetFormCount() const { return m_ListOfForms.Size(); }
  // The first form of that name. While an asynchronous PDM request runs,
  // every form lookup fails with the information
  // KDNMessageUtil::AsyncPdmRequestIsRunning and leaves *ppForm alone.
  // Otherwise *ppForm is set to null first; an unknown name fails with
  // KDNMessageUtil::SchemaFormMissing for the node's class and the name,
  // which sends the user to the administrator. ppForm must be given.
  HRESULT GetFormPtr(const CATUnicodeString& usFormName, KDNSchemaForm** ppForm) const;
  // The form at the 1-based Index (same request check; Index outside 1 to the
  // count fails "(Index > 0) && (Index <= m_ListOfForms.Size())").
  HRESULT GetFormPtr(int Index, KDNSchemaForm** ppForm) const;

  // ---- settings and filter ----
  // The setting's value; an unknown name fails without an error object and
  // leaves the value alone. Empty name or null output: assertion error.
  HRESULT GetSettingValue(const CATUnicodeString& usSettingName, CATUnicodeString* pusSettingValue,
                          const unsigned char& bTrace = 0) const;
  // The halves of "pdmSettingFilter" (both empty without a valid filter).
  HRESULT GetPdmSettingFilter(CATUnicodeString* pusPdmSettingName, CATUnicodeString* pusPdmSettingValue) const;

 protected:
  KDNSchemaNode(const KDNSchemaNode&) = delete;
  KDNSchemaNode& operator=(const KDNSchemaNode&) = delete;

 private:
  HRESULT CheckNoAsyncRequest(const char* iContext) const;
  void FreeBuiltObjects();

  CATUnicodeString m_usDisplayName;
  CATUnicodeString m_usIcon;
  CATUnicodeString m_usNXIcon;
  CATUnicodeString m_usPdmSettingFilter;
  CATUnicodeString m_usPdmSettingName;
  CATUnicodeString m_usPdmSettingValue;
  CATListValCATUnicodeString m_Actions;
  CATListPtrKDNContextAction m_ContextActions;              // owned
  CATListPtrKDNCustomContextAction m_CustomContextActions;  // owned
  CATListPtrKDNSchemaForm m_ListOfForms;                    // owned
  CATHashTabKDNHashTableStringValue m_SettingsHt;           // owns its values
  KDNSchemaDescription* m_pDescription;                     // owned, may be null
  CATUnicodeString m_usTooltipAttribute;
};

#endif
