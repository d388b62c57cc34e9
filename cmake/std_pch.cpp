// The object that builds the shared precompiled standard headers (tovrin_std_pch).
