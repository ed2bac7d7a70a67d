#pragma once

#include "core/uXmlHelper.h" // the XML helper lives in core, beside the user configuration
