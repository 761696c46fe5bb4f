/*
 * Forwards the text to `_sendMessageFlurry`; the pointer belongs to the caller's string, so
 * keeping the text needs a copy.
 */
#include "bridge/parvane_flurry_binding.h"

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

#if defined(__APPLE__) && TARGET_OS_IPHONE
extern "C" void _sendMessageFlurry(const char* message);

void ParvaneFlurryBinding::sendMessage(const std::string& appSignature) { _sendMessageFlurry(appSignature.c_str()); }
#else
void ParvaneFlurryBinding::sendMessage(const std::string&) {}
#endif
