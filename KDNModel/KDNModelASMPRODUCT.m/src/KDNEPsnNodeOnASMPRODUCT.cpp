// The product node data: a data extension of every CATIA product object,
// created by the object modeler the first time KDNIPsnNode is asked of it.

#include "KDNEPsnNodeOnASMPRODUCT.h"

CATImplementClass(KDNEPsnNodeOnASMPRODUCT, DataExtension, CATBaseUnknown, ASMPRODUCT);
CATImplementBOA(KDNIPsnNode, KDNEPsnNodeOnASMPRODUCT);

KDNEPsnNodeOnASMPRODUCT::KDNEPsnNodeOnASMPRODUCT() = default;

KDNEPsnNodeOnASMPRODUCT::~KDNEPsnNodeOnASMPRODUCT() = default;
