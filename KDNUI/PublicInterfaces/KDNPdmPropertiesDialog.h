#ifndef KDNPdmPropertiesDialog_h
#define KDNPdmPropertiesDialog_h
// The PDM properties of the node the user works on, in a dialog whose
// content is one KDNPdmPropertiesMainFrame: in properties mode they are only
// shown; in update-item mode (and in revise mode, the mode text
// "ReviseBeforeUpdate") OK sends the changed values to the PDM server.
//
// The properties, update-item and revise commands make the dialog for a
// tree node (or none: the current selection decides), call Build, show it
// and end. OK keeps the dialog open when the entered values were refused,
// or when this OK's update left errors in the information list (not in
// revise mode, where the revision already exists); else it closes. Cancel
// and the close box close it. A failed Build is shown and ends the dialog.
// Titles come from the catalogue "KDNPdmPropertiesDialog".
//
// Main (dialog) thread only.

#include "CATListOfCATUnicodeString.h"
#include "CATUnicodeString.h"
#include "KDNAttrsBaseDialog.h"
#include "KDNIRepNode.h"

class KDNPdmPropertiesMainFrame;

class KDNPdmPropertiesDialog : public KDNAttrsBaseDialog {
  CATDeclareClass;

 public:
  // Under the application window, named "KDNPdmPropertiesDialog". With
  // iRefreshQueryList (started from the query dialog's result list) no
  // relation is shown and the result list follows the update.
  KDNPdmPropertiesDialog(const KDNIRepNode_var& iRepNode, const unsigned char& iRefreshQueryList);

  void Build(const unsigned char& iUpdateItem, const CATListValCATUnicodeString& iEditableAttrNames,
             const CATUnicodeString& iMode);

  // The callbacks of OK, and of Cancel, Close and the close box.
  virtual void OnOK(CATCommand* iSendingCommand, CATNotification* iNotification, CATCommandClientData iData);
  virtual void OnCancel(CATCommand* iSendingCommand, CATNotification* iNotification, CATCommandClientData iData);
  // OK's work; *opValuesAccepted false when the entered values were refused.
  virtual HRESULT PressOK(unsigned char* ipUnused, const unsigned char& iUnused, unsigned char* opValuesAccepted);

  // Whether the session's information list holds errors (or warnings, with
  // iAlsoWarnings); false without a session object or a list.
  unsigned char UpdateHasError(unsigned char iAlsoWarnings);

  // Lets the active node of a CATProduct window stand for the selection.
  void SetUseActiveNode(bool bUseActiveNode) { m_bUseActiveNode = bUseActiveNode; }
  bool GetUseActiveNode() const { return m_bUseActiveNode; }

  KDNPdmPropertiesMainFrame* GetMainFrame() const { return m_pPdmPropertiesMainFrame; }

  CATString GetResourceFilename(int iLevel = 0) const override;

 protected:
  ~KDNPdmPropertiesDialog() override;

  // For a variant that builds a main frame of its own: the frame that OK
  // and Cancel relay to (a widget of this dialog, not owned).
  void SetMainFrame(KDNPdmPropertiesMainFrame* pMainFrame) { m_pPdmPropertiesMainFrame = pMainFrame; }

 private:
  void SetModeTitle(const unsigned char& iUpdateItem, const CATUnicodeString& iMode);

  KDNPdmPropertiesMainFrame* m_pPdmPropertiesMainFrame;
  KDNIRepNode_var m_spIGivenRepNode;
  CATUnicodeString m_usMode;
  bool m_bRefreshQueryList;
  bool m_bUseActiveNode;
};

#endif
