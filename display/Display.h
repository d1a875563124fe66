#pragma once
// Everything the windows need from the typesetting: the canvases, the
// equation and connector drawing, and the copy as picture.

#include "display/Canvas.h"
#include "display/Connector.h"
#include "display/CopyPicture.h"
#include "display/Equation.h"
#include "display/Picture.h"
#include "display/Typeset.h"
