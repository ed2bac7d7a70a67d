#pragma once

// The process-wide objects that every subsystem reaches directly. Start-up creates them in order
// and installs them here; tests install their own.

class TUser;

// The user configuration. Only valid between SetUser(instance) and SetUser(nullptr).
TUser& User();
bool HasUser();
void SetUser(TUser* user);
