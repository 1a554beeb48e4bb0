#pragma once
// The platform's clock, sleep and process-wide set-up.

#include <cstdint>
#include <string>

uint64_t performanceCounter();
uint64_t performanceFrequency();
uint64_t ticksNS();
void delayMs(uint32_t ms);
void setAppMetadata(const std::string& name, const std::string& version, const std::string& identifier);
void quitPlatform();
