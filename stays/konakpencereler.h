// Wires the stay card into the main window's commands and the card opener KayitKartiAc.
#pragma once

class AnaPencere;

void KonaklamaPencereleriniBagla(AnaPencere& a);
