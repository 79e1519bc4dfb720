#ifndef KDNForceLoadCmd_h
#define KDNForceLoadCmd_h
// The force-load command of the product tree's context menu ("Load again
// from PDM"): the one product instance picked in a CATIA window is switched
// to design mode; an instance still without a document (no part number) is
// replaced by the CATIA file of its PDM file object from the exchange
// folder, and the PDM properties of its object (the file object in a non-BOM
// structure, the part of its structure relation in a BOM structure) are
// written into its reference. Nothing is sent to the PDM server and nothing
// is downloaded.
//
// Only the file the session downloaded for this very file object, in the
// version PDM holds now, is put into the structure: a file of that name that
// is no recorded download of this object (another object's file, an older
// version, a file put there by hand) is refused, and the user is told to
// load the object first.
//
// Made by class name ("KDNForceLoadCmd"). Main thread only.

#include "CATIProduct.h"
#include "KDNCmd.h"
#include "KDNIPdmNode.h"
#include "KDNIPdmObjNode.h"

class KDNForceLoadCmd : public KDNCmd {
 public:
  KDNForceLoadCmd();
  ~KDNForceLoadCmd() override;
  KDNForceLoadCmd(const KDNForceLoadCmd&) = delete;
  KDNForceLoadCmd& operator=(const KDNForceLoadCmd&) = delete;

  HRESULT Execute() override;

 private:
  // Design mode on the product (nothing when it has no automation view).
  static void SwitchToDesignMode(const CATIProduct_var& spIProduct);
  // Whether usFileName in the exchange folder is the recorded download of
  // the file object in its current PDM version.
  static HRESULT IsRecordedDownloadOf(const KDNIPdmNode_var& spIPdmNodeOnFile, const CATUnicodeString& usFileName,
                                      unsigned char* pbRecorded);
  // The CATIA file on the right of the instance's recorded structure
  // relation (null when there is none).
  static HRESULT GetFileOfInstanceRelation(const CATIProduct_var& spIProduct, KDNIPdmObjNode_var* pspIPdmObjNodeOnFile);
  // The PDM node whose properties the instance's reference gets.
  static HRESULT GetNodeForProperties(const CATIProduct_var& spIProduct, const KDNIPdmNode_var& spIPdmNodeOnFile,
                                      KDNIPdmNode_var* pspIPdmNode);
};

#endif
