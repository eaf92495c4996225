# Copies the low-tier art that ships (FROM/*-low.png) into the file store's folder TO.
file(GLOB faces "${FROM}/*-low.png")
file(MAKE_DIRECTORY "${TO}")
file(COPY ${faces} DESTINATION "${TO}")
