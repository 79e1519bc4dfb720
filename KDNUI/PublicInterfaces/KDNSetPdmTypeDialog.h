#ifndef KDNSetPdmTypeDialog_h
#define KDNSetPdmTypeDialog_h
// The dialog in which the user chooses the PDM node type of one CATIA
// product: one radio button per offered type, in the order given, named by
// the type's internal class name, the selected one checked. OK makes the
// checked type the product's PDM node type (KDNIPsnNode::SetPdmNodeType)
// and ends the dialog; a type the product refuses (one that does not fit its
// place) is shown and the dialog stays for another choice. Cancel, Close and
// the window's close box hide the dialog and end it.
// The dialog keeps its own copies of the choices and its own handle on the
// product, so its maker may end first. Main (dialog) thread only.

#include "CATBaseUnknown.h"
#include "CATRawCollPV.h"
#include "KDNDialog.h"
#include "KDNIPsnNode.h"
#include "KDNPdmNodeTypeChoice.h"

class CATDlgFrame;

class KDNSetPdmTypeDialog : public KDNDialog {
  CATDeclareClass;

 public:
  // On the application window; the choices (KDNPdmNodeTypeChoice
  // pointers, only read) are copied.
  KDNSetPdmTypeDialog(const CATRawCollPV& Choices, const CATBaseUnknown_var& spProduct);

  CATString GetResourceFilename(int iLevel = 0) const override;
  // The radio buttons and the callbacks; shows the dialog. A failure is
  // shown, and the dialog ends.
  void Build();

  void DiaOKNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);
  void DiaCancelNotif(CATCommand* iSender, CATNotification* iNotification, CATCommandClientData iData);

 protected:
  ~KDNSetPdmTypeDialog() override;

 private:
  HRESULT BuildWidgets();

  KDNPdmNodeTypeChoice* Row(int iRow) const;

  // The dialog's own copies of the choices (KDNPdmNodeTypeChoice, owned).
  CATRawCollPV m_Rows;
  CATDlgFrame* m_pFrame = nullptr;
  KDNIPsnNode_var m_spIPsnNode;
};

#endif
