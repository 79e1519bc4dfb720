#ifndef KDNAddTempToCatiaCmd_h
#define KDNAddTempToCatiaCmd_h
// The add-temporary load from outside: the load-from-PDM command whose
// hand-over adds the received structure as temporary copies instead of
// loading it. A single document (open mode) is opened by the temporary open
// (KDNTempOpenCmd), a structure is loaded by the add-temporary command
// (KDNAddTempCmd); neither gets the load context, the links or drawings
// options or a load mode of this command, and no linked documents are
// opened. The started command is marked as part of a transfer to CATIA, run
// and ended once its Execute has returned (in batch mode too), unless it
// waits for its before-load program (it goes on and ends itself when the
// program has ended); its failure,
// with its error, is the hand-over's. Made by class name
// ("KDNAddTempToCatiaCmd") like the other commands; it answers with the
// class of the load-from-PDM command.

#include "KDNToCatiaCmd.h"

class KDNAddTempToCatiaCmd : public KDNToCatiaCmd {
 public:
  explicit KDNAddTempToCatiaCmd(unsigned char bRunAsCommand = FALSE,
                                const char* sCommandName = "KDNAddTempToCatiaCmd");
  ~KDNAddTempToCatiaCmd() override;

 protected:
  HRESULT LoadStructure(const KDNIRepNode_var& spIRepNodeOnRoot, unsigned char bOpenMode, unsigned char bBatchMode,
                        const CATUnicodeString& usExpandMode,
                        const CATListValCATBaseUnknown_var& PdmRelNodes) override;

 private:
  KDNAddTempToCatiaCmd(const KDNAddTempToCatiaCmd&) = delete;
  KDNAddTempToCatiaCmd& operator=(const KDNAddTempToCatiaCmd&) = delete;
};

#endif
